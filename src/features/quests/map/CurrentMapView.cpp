#include "features/quests/map/CurrentMapView.h"

#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "config/MissionConstant.h"
#include "config/WorldConstants.h"
#include "config/derived/Placements.h"
#include "features/inventory/shop/ShopController.h"
#include "features/quests/map/MapMarkers.h"
#include "game/items/BagModel.h"
#include "game/items/ItemConstant.h"
#include "game/items/ItemEvents.h"
#include "game/items/WornModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SceneModule.h"
#include "game/scene/SceneView.h"
#include "game/scene/SkillModule.h"
#include "game/scene/Travel.h"
#include "game/scene/elements/MyPlayer.h"
#include "game/util/Names.h"
#include "runtime/Hook.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapClientVO.h"
#include "tables/mission.h"
#include "ui/notices/GuideTip.h"

namespace {

constexpr double REFRESH_INTERVAL = 0.2;
constexpr int64_t RECYCLE_NPC_ID = 10000216, HEAL_NPC_ID = 10000215;
constexpr int64_t FLY_SHOE = 20700101, FLY_SHOE_SHOP = 99901, FLY_SHOES_BOUGHT = 30;
constexpr int CURRENT_MAP_VIEW_BUBBLE_RIGHT = 2, BUBBLE_LEFT = 5;
constexpr Vec2 GUIDE_LIFT{0, 8};
/// A touch this close to an NPC's point on the picture, in its pixels, means the NPC: there a cell is a few pixels
/// wide, less than a fingertip, and the cells around an NPC are often not walkable.
constexpr float NPC_REACH = 8;

int64_t currentMap() {
    return gameGlobal().map.mapId;
}

Cell ownCell() {
    return ElementsManager::getMyPlayer().gridPosition();
}

/// The seconds until the teleport item can be used; nothing for a role that has not activated it.
std::optional<int64_t> teleportCoolDown() {
    const GoodsPtr item = WornModel::getInstance().getEquipsByLoadPosition(EQUIP_POS_TELEPORT_ITEM);
    if (!item) return std::nullopt;
    return std::max<int64_t>(0, item->p_goods().end_time - gameGlobal().serverTime);
}

/// Where the NPC stands to whom the tutorial leads, or null.
const gameconfig::elementposRow* guidedPlace() {
    const auto quest = gameconfig::mission().find(MissionConstant::MAP_GUIDE_MISSION_ID);
    if (!dataGlobal().isGuideOpenMapPanel || !quest) return nullptr;
    return gameconfig::elementpos3().find({gameconfig::PLACEMENT_NPC, MAIN_CITY_MAP_ID, quest->completeNpcId()});
}

/// The NPC marked on this map whose point is nearest to a point of the picture, if one is within reach: an NPC that
/// the map does not show is not chosen on it.
std::optional<NpcMark> npcNear(Vec2 point) {
    std::optional<NpcMark> nearest;
    float shortest = NPC_REACH;
    for (const auto npc : gameconfig::elementmapnpc()[currentMap()]) {
        const Cell place = gameconfig::cellOf(npc);
        const float distance = MapSheet::pointOf(place).distanceTo(point);
        if (distance > shortest) continue;
        shortest = distance;
        nearest = NpcMark{place, npc.id()};
    }
    return nearest;
}

void closeMap() {
    closePanel(EventType::OPEN_CLOSE_MAP_PANEL);
}

void returnToCity() {
    if (currentMap() == MAIN_CITY_MAP_ID) return ui::showTip("您已在此地图");
    const auto city = gameconfig::mapClientVO().at(MAIN_CITY_MAP_ID);
    SceneModule::startTransfer(MAIN_CITY_MAP_ID, city.liveMapX(), city.liveMapY());
    closeMap();
}

void visit(int64_t npcId) {
    GameUtil::carryToNpcAndOpen(npcId);
    closeMap();
}

void useRandomStone() {
    const BagModel& bag = BagModel::getInstance();
    if (bag.getGoodsRemainTimesByTypeid(ItemId::RANDOM_STONE) <= 0) return ui::showTip("随机神石不足");
    dispatchEvent<EventType::REQUEST_USE_GOODS>(bag.findFirst(ItemId::RANDOM_STONE));
    closeMap();
}

}  // namespace

void CurrentMapView::build() {
    setText("mapName", GameUtil::getMapName(currentMap()));
    map_ = &place("map", Node::make<MarkedMap>());
    placeTravelButtons();
    placeTeleportItem();
    if (gameGlobal().isDebug) placeDebugButton();
    showGuide();

    updatePosition();
    every(REFRESH_INTERVAL, &CurrentMapView::updatePosition);
    listen<EventType::HEFU_BOSS_INFO_CHNAGE>([this](const MergeBossInfo& info) { map_->hefubossinfo(info); });
    if (gameGlobal().isMerge && currentMap() == MERGE_BOSS_MAP_ID)
        callHook(mapHooks().m_hefu_boss_map_info_tos, currentMap());
}

void CurrentMapView::onExit() {
    dataGlobal().isGuideOpenMapPanel = false;
}

void CurrentMapView::placeTravelButtons() {
    place("city", ui::newBlueButton("回城", returnToCity));
    place("recycle", ui::newBlueButton("回收", [] { visit(RECYCLE_NPC_ID); }));
    place("heal", ui::newBlueButton("治疗", [] { visit(HEAL_NPC_ID); }));
    place("random", ui::newBlueButton("随机", useRandomStone));
}

void CurrentMapView::placeTeleportItem() {
    if (!dataGlobal().isShenHeFu()) place("mode", ui::newGreen2Button("切换瞬移模式", [this] { switchMode(); }));
    const auto coolDown = teleportCoolDown();
    if (!coolDown) {
        setText("teleportItem", "昆仑镜：未获取");
        return;
    }
    showCoolDown(*coolDown);
    every(1, [this] {
        const int64_t seconds = teleportCoolDown().value_or(0);
        showCoolDown(seconds - 1);
        if (auto* mode = find<UIButton>("mode")) mode->setGrey(seconds > 0);
    });
}

void CurrentMapView::showCoolDown(int64_t seconds) {
    const std::string ready = normalmode_ ? "点击按钮切换瞬移模式" : "点击小地图任意点可瞬移";
    setText("teleportItem", "昆仑镜：" + (seconds > 0 ? fmt::format("{}秒", seconds) : ready));
}

void CurrentMapView::switchMode() {
    if (!teleportCoolDown()) return openPanel(EventType::OPEN_CLOSE_TIPS_VIP_VIEW);
    normalmode_ = !normalmode_;
    get<UIButton>("mode").setString(normalmode_ ? "切换瞬移模式" : "切换正常模式");
}

void CurrentMapView::placeDebugButton() {
    auto& button = place("debug", ui::newYellow2Button("现在是走状态"));
    button.onClick([this, &button] {
        istransfer_ = !istransfer_;
        button.setString(istransfer_ ? "现在是飞状态" : "现在是走状态");
        if (istransfer_ && BagModel::getInstance().getAllGoodsBy410(FLY_SHOE) <= 0)
            ShopController::buyGoodsHandler(FLY_SHOE_SHOP, FLY_SHOE, FLY_SHOES_BOUGHT);
    });
}

void CurrentMapView::updatePosition() {
    const Cell cell = ownCell();
    setText("position", fmt::format("当前坐标：X{}  Y{}", cell.x, cell.y));
    map_->updatePosition(cell);
}

void CurrentMapView::showGuide() {
    const auto* npc = guidedPlace();
    if (!npc) return;
    auto tip = ui::newGuideTip({.dir = CURRENT_MAP_VIEW_BUBBLE_RIGHT, .say = "点击地面,自动前往"});
    tip->setPosition(MapSheet::pointOf(gameconfig::cellOf(*npc)) + GUIDE_LIFT);
    groundGuide_ = map_->addChild(std::move(tip));
    map_->setZOrder(1);
}

void CurrentMapView::followGuide() {
    const auto npc = *guidedPlace();
    if (npc.mapid() == currentMap()) {
        const auto path = SceneView::getInstance().findWay(ownCell(), gameconfig::cellOf(npc));
        if (path) map_->updateLine(ownCell(), *path);
    }
    SkillModule::mapMove(npc.mapid(), npc.tx(), npc.ty(), ElementsManager::TYPE_NPC,
                         [id = npc.id()] { GameUtil::openNpcTalk(id); });
    if (!groundGuide_) return;
    groundGuide_->removeFromParent();
    ui::addCentered(panel_.getCloseBtn(), ui::newGuideTip({.dir = BUBBLE_LEFT, .say = "点击关闭"}));
}

bool CurrentMapView::onTouchBegan(const Touch& touch) {
    if (guidedPlace()) {
        followGuide();
        return true;
    }
    // A touch on a name counts as one on the point that it names, drawn a line or more from it and, near the
    // picture's edges, beyond them.
    Vec2 point = map_->convertToNodeSpace(touch.location);
    const auto named = npcNear(point) ? std::nullopt : map_->cellNamedAt(point);
    if (named) {
        point = MapSheet::pointOf(*named);
    } else if (!map_->hitTest(touch.location)) {
        return false;
    }
    // The NPC is looked for where the touch fell, before it is moved to a walkable cell, which may lie a roof away.
    const auto npc = npcNear(point);
    const auto cell = map_->walkableCellAt(map_->convertToWorldSpace(point));
    if (cell || npc) goTo(cell ? *cell : npc->cell, npc);
    return true;
}

void CurrentMapView::goTo(Cell cell, std::optional<NpcMark> npc) {
    const bool byItem = !normalmode_ && teleportCoolDown() == 0;
    if (byItem || istransfer_) {
        map_->clearLine();
        return SceneModule::startTransfer(currentMap(), cell.x, cell.y,
                                          byItem ? SceneModule::TRANSFER_BY_ITEM : SceneModule::TRANSFER_ORDINARY);
    }
    sceneHooks().manualControl.emit();
    MyPlayer& me = ElementsManager::getMyPlayer();
    if (!npc) {
        if (const auto path = SkillModule::walkToGround(cell)) map_->updateLine(ownCell(), *path);
        return;
    }
    // The walk of a tap on the NPC in the world: beside it, and its talk opens on arrival.
    SkillModule::mapMove(currentMap(), npc->cell.x, npc->cell.y, ElementsManager::TYPE_NPC,
                         [id = npc->id] { GameUtil::openNpcTalk(id); });
    if (me.isUnderWay()) map_->updateLine(ownCell(), me.path());
}
