#include "features/quests/collect/CollectController.h"

#include "config/InstanceMaps.h"
#include "config/WorldConstants.h"
#include "features/quests/collect/CollectBar.h"
#include "features/quests/mission/MissionEvents.h"
#include "game/battle/Targeting.h"
#include "game/items/BagModel.h"
#include "game/role/RoleController.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SkillModule.h"
#include "game/util/Names.h"
#include "proto/monster.pb.h"
#include "runtime/Helper.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/notices/Tips.h"

FEATURE_ENTRY(CollectController)

namespace {

/// True when the touch went out: the collection waits only for a request that was sent.
bool touch(int64_t monsterId, int status) {
    moxproto::m_monster_touch_tos request;
    request.set_monster_id(monsterId);
    request.set_status(status);
    return ProtoManager::send(request);
}

constexpr int NEAR_ENOUGH = 2;
constexpr int64_t MAP_WITHOUT_GAIN_TIP = GATHERING_MAP_WITHOUT_GAIN_TIP;

/// These yield other goods than themselves, for which the bag needs room.
bool isChest(int64_t typeId) {
    return isOneOf(typeId, {51002014, 51002015});
}

void startOnArrival() {
    DataGlobal& data = dataGlobal();
    if (!data.collect_monster_id) {
        data.collect_lock = false;
        return;
    }
    const int64_t typeId = data.find_collectId.value_or(0);
    const std::string name = GameUtil::getMonsterName(typeId);
    if (isChest(typeId) && !name.empty() && BagModel::getInstance().isBagFull()) {
        NotifyOnScreen::add(HtmlUtil::format("背包已满，不能采集{}！", name));
        return dispatchEvent<EventType::CLEAR_COLLECT>();
    }
    data.collect_lock = touch(*data.collect_monster_id, MissionConstant::TOUCH_START);
}

void announceGain() {
    const auto typeId = dataGlobal().find_collectId;
    const int64_t mapId = gameGlobal().map.mapId;
    if (typeId && !isChest(*typeId) && mapId != MAP_WITHOUT_GAIN_TIP)
        ui::showTip(HtmlUtil::format("恭喜你获得{}x1", GameUtil::getMonsterName(*typeId)));
    if (mapId == MAIN_CITY_MAP_ID) dispatchEvent<EventType::M_MONSTER_TOUCH_TOC>({typeId});
}

}  // namespace

void CollectController::init() {
    onMessage(&CollectController::monster_touchHandler, Refusal::Handled);
    // A reply that was lost with the map or the connection must not leave the lock taken.
    listenAny({EventType::CLEAR_COLLECT, EventType::MAP_ENTER}, &CollectController::remove_progress);
    sceneHooks().send_Collect = send_Collect;
}

void CollectController::send_Collect(int64_t typeId, SceneElement* element) {
    DataGlobal& data = dataGlobal();
    if (data.collect_lock) return;
    const SceneElement* target = element ? element : ElementsManager::getOneCollectInMap(NEAR_ENOUGH, typeId);
    data.find_collectId = element ? element->mdata.typeid_ : typeId;
    if (!target) {
        dispatchEvent<EventType::CLEAR_COLLECT>();
        return ui::showTip("采集物没有刷新");
    }
    data.collect_monster_id = target->id;
    SkillModule::findCollect_2(gameGlobal().map.mapId, target->mdata.pos.x - 1, target->mdata.pos.y - 1,
                               startOnArrival);
}

void CollectController::monster_touchHandler(const moxproto::m_monster_touch_toc& reply) {
    if (!Helper::errorHandler(reply)) return remove_progress();
    if (reply.status() == MissionConstant::TOUCH_START) {
        if (ElementsManager::getMyPlayer().isOnHorse()) RoleController::sendMountDown();
        return create_progress(static_cast<float>(std::max(reply.countdown(), 0)) / 1000);
    }
    remove_progress();
    if (reply.status() == MissionConstant::TOUCH_DONE) return announceGain();
    ui::showTip("采集失败");
}

void CollectController::create_progress(float seconds) {
    just_remove_progress();
    auto& bar = PanelManager::pushView(Node::make<CollectBar>(seconds), PanelManager::Guide::Skip);
    bar_ = bar;
    // Below the role, where the stack centres it; a panel that it is drawn over (the chat's, opened before it) it keeps
    // clear of, over the screen's own parts if it must, and where nothing leaves it room it stays there and in sight.
    const auto drawn = [&bar] { return ScreenRoom::drawnBox(bar).value_or(bar.getWorldBox()); };
    ScreenRoom::getInstance().hold(bar, {.wish = ScreenRoom::drawnAt(
                                             bar, [home = bar.getPosition()] { return home; }, drawn),
                                         .drawn = drawn,
                                         .rank = RoomRank::Standing,
                                         .onRoom = [](bool) {}});
    // Not the bar's own timer: the panel stack may be emptied meanwhile.
    finish_ = after(seconds, [this] {
        const auto monsterId = dataGlobal().collect_monster_id;
        if (!monsterId || !touch(*monsterId, MissionConstant::TOUCH_DONE)) remove_progress();
    });
}

void CollectController::remove_progress() {
    dataGlobal().collect_lock = false;
    dataGlobal().collect_monster_id.reset();
    just_remove_progress();
}

void CollectController::just_remove_progress() {
    finish_.stop();
    PanelManager::popView(bar_.get());
}
