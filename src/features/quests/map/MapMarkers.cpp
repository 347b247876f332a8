#include "features/quests/map/MapMarkers.h"

#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "config/derived/Placements.h"
#include "engine/Shapes.h"
#include "game/animation/Effects.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "game/scene/SceneView.h"
#include "game/scene/elements/MonsterElement.h"
#include "game/scene/elements/MyPlayer.h"
#include "game/util/Names.h"
#include "game/util/Numbers.h"
#include "runtime/Hook.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "tables/mapClientVO.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Nodes.h"
#include "ui/basics/Stack.h"
#include "ui/text/Labels.h"

namespace {

constexpr char POINT[] = "#map/point_npc.png", BOSS_POINT[] = "#map/point_boss.png";
constexpr int FONT_SIZE = 14;
constexpr float LINE_HEIGHT = 17;
/// Dims the ground, so that names and the path stand out.
constexpr Color SHADE{0, 0, 0, 110};
constexpr float POINT_SCALE = 0.5f, MERGE_BOSS_SCALE = 0.6f, OWN_SCALE = 0.7f, PORTAL_SCALE = 0.25f;
/// Where a portal's ring, with the light rising from it, stands around its cell: the ring lies on the cell, and the
/// light rises a ring's height and more above it. The effect itself has no size of its own until its pictures are in.
constexpr Size PORTAL_FOOTPRINT{40, 50};
/// The cell's point within the footprint, near its bottom.
constexpr Vec2 PORTAL_FOOTING{0.5f, 0.16f};

/// The wave defence, where every live monster is marked.
constexpr int64_t WAVE_DEFENCE_MAP_ID = VALLEY_DEFENCE_MAP_ID;
constexpr int64_t BOSS_COLOR = 6;
// Values of `monster_type` that overrule the colour.
constexpr int NEVER_BOSS_KIND = 12, ALWAYS_BOSS_KIND = 14;

int64_t mapMarkersCurrentMap() {
    return gameGlobal().map.mapId;
}

Sprite& addMark(Node& layer, std::string_view picture, Cell cell, float scale = 1) {
    auto& mark = ui::addChild(layer, ui::newSpr(picture), MapSheet::pointOf(cell), anchor::CENTER);
    mark.setScale(scale);
    return mark;
}

std::unique_ptr<Label> newWords(std::string words, Color color) {
    return ui::newStrokeLabel(std::move(words), FONT_SIZE, color);
}

/// Words on one line that come closer than this read as one name.
constexpr float WORDS_GAP = FONT_SIZE / 2.f;
/// Words one above the other that come closer than this touch with their outlines.
constexpr float LINES_GAP = 3;

/// What a caption keeps clear of beside the words of its own layer: layers that stand over the picture in the same
/// place as its own.
struct KeptClear {
    const Node* marks = nullptr;  ///< the markers (a point, a portal's ring), which no words cover
    const Node* words = nullptr;  ///< the words of another layer, kept clear of as those of its own
};

/// Whether the words come too near other words, or lie over a marker other than their own point.
bool coversSibling(const Node& words, KeptClear clear, bool wordsToo = true, const Node* ownPoint = nullptr) {
    Rect room = words.getBoundingBox();
    room = {room.x - WORDS_GAP, room.y - LINES_GAP, room.width + 2 * WORDS_GAP, room.height + 2 * LINES_GAP};
    const auto near = [&words, room, ownPoint](const Node* other) {
        return other != &words && other != ownPoint && other->getBoundingBox().intersects(room);
    };
    const auto nearAnyOf = [&near](const Node* layer) {
        return layer && std::ranges::any_of(layer->getChildren(), near);
    };
    return (wordsToo && (nearAnyOf(words.getParent()) || nearAnyOf(clear.words))) || nearAnyOf(clear.marks);
}

/// Puts words on the layer `line` lines above a cell, or below it, within the picture. Where they would cover other
/// words or a marker that they keep clear of, come so close beside other words that they read as one, or touch the
/// words of the line above or below, they take the nearest free line.
template <class Words>
Words& putOnLine(Node& layer, Words& caption, Cell cell, float line, KeptClear clear) {
    Vec2 point = MapSheet::pointOf(cell) + Vec2{0, line * LINE_HEIGHT};
    const float halfWidth = caption.getWidth() / 2, halfHeight = caption.getHeight() / 2;
    point.x = std::max(halfWidth, std::min(point.x, layer.getWidth() - halfWidth));
    point.y = std::max(halfHeight, std::min(point.y, layer.getHeight() - halfHeight));
    caption.setPosition(point);
    // Half a line at a time, nearest first, up to eight lines away; where all are taken, on its own line after all.
    constexpr float FARTHEST = 8;
    std::vector<float> shifts{0};
    for (float shift = 0.5f; shift <= FARTHEST; shift += 0.5f) shifts.insert(shifts.end(), {shift, -shift});
    // A free line within the picture before one beyond its edge; where every line is taken, the nearest that leaves
    // the markers clear, though it may touch other words.
    const auto inside = [&layer, &caption](float y) {
        return y - caption.getHeight() / 2 >= 0 && y + caption.getHeight() / 2 <= layer.getHeight();
    };
    for (const bool wordsToo : {true, false}) {
        for (const bool insideOnly : {true, false}) {
            for (const float shift : shifts) {
                const float y = point.y + shift * LINE_HEIGHT;
                if (insideOnly && !inside(y)) continue;
                caption.setPositionY(y);
                if (!coversSibling(caption, clear, wordsToo)) return caption;
            }
        }
    }
    caption.setPositionY(point.y);
    return caption;
}

/// The same for new words.
template <class Words>
Words& addCaption(Node& layer, std::unique_ptr<Words> words, Cell cell, float line = 1, KeptClear clear = {}) {
    return putOnLine(layer, ui::addChild(layer, std::move(words), {}, anchor::CENTER), cell, line, clear);
}

/// Puts a place's name beside its point: just above it, as the map's names stand, else below it, to its right or left,
/// or by one of its corners, each a few pixels off the point, the first of those within the picture that covers no
/// other words nor marker. Where the crowd leaves none free, it takes the nearest free line above or below, as other
/// words do (`addCaption`), rather than lie over another name.
Label& addBeside(Node& layer, std::unique_ptr<Label> words, const Node& point, Cell cell, KeptClear clear) {
    constexpr float GAP = 2;
    const Rect spot = point.getBoundingBox();
    const Vec2 centre = spot.center();
    const float reachX = spot.width / 2 + GAP + words->getWidth() / 2;
    const float reachY = spot.height / 2 + GAP + words->getHeight() / 2;
    const float halfWidth = words->getWidth() / 2, halfHeight = words->getHeight() / 2;
    const auto inside = [&layer, halfWidth, halfHeight](Vec2 at) {
        return at.x >= halfWidth && at.x + halfWidth <= layer.getWidth() && at.y >= halfHeight &&
               at.y + halfHeight <= layer.getHeight();
    };
    // Above, below, right, left, then the corners, the upper ones first.
    constexpr Vec2 SIDES[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    Label& caption = ui::addChild(layer, std::move(words), centre, anchor::CENTER);
    for (const Vec2 side : SIDES) {
        const Vec2 at{centre.x + side.x * reachX, centre.y + side.y * reachY};
        if (!inside(at)) continue;
        caption.setPosition(at);
        if (!coversSibling(caption, clear, true, &point)) return caption;
    }
    return putOnLine(layer, caption, cell, 1, clear);
}

/// The target's name and, in brackets, what it demands of the role.
std::unique_ptr<Stack> newPortalCaption(gameconfig::mapClientVORow target) {
    auto caption = ui::newRow(0, newWords(target.mapName(), ui::color::blue));
    const auto addDemand = [&caption](const std::string& demand, bool met) {
        caption->addItem(newWords("(" + demand + ")", met ? ui::color::blue : ui::color::red));
    };
    const auto rules = gameconfig::mapServerVO().find(target.mapId());
    if (rules && rules->enter_reincarnation() > 0) {
        const int64_t grade = rules->enter_reincarnation();
        addDemand(GameUtil::getFlyRaiseName(grade), myRole().grade() >= grade);
    } else if (rules && rules->enter_level() > 0) {
        addDemand(fmt::format("{}级", rules->enter_level()), myRole().level() >= rules->enter_level());
    }
    return caption;
}

struct FlagLook {
    const char* picture;
    Color color;
    const char* guildWarWords;
    const char* championshipWords;
};

FlagLook lookOfFlag(int64_t owner, int64_t own) {
    if (owner == 0) return {"#map/cross_gvg_white.png", ui::color::white, "暂无所属帮派", "暂无所属阵营"};
    if (owner == own) return {"#map/cross_gvg_green.png", ui::color::green, "所属帮派", "我方已占领"};
    return {"#map/cross_gvg_red.png", ui::color::red, "所属帮派", "敌方已占领"};
}

/// Null for a monster that is not marked.
const char* markOf(const MonsterElement& monster) {
    const auto type = gameconfig::monsterVO().find(monster.mdata.typeid_);
    if (monster.isDead || !type) return nullptr;
    const bool bossColor = type->displayColor() >= BOSS_COLOR;
    const int kind = monster.mdata.monster_type;
    if (kind == ALWAYS_BOSS_KIND || (bossColor && kind != NEVER_BOSS_KIND)) return BOSS_POINT;
    return bossColor || mapMarkersCurrentMap() == WAVE_DEFENCE_MAP_ID ? POINT : nullptr;
}

void addRebirthCount(Node& layer, Cell cell, int64_t bornTime, KeptClear clear) {
    const auto timeLeft = [bornTime] { return GameUtil::getFormatTimes2(bornTime - gameGlobal().serverTime); };
    Label& count = addCaption(layer, newWords(timeLeft(), ui::color::red), cell, -2, clear);
    count.runEvery(1, [&count, timeLeft, bornTime] {
        if (gameGlobal().serverTime >= bornTime) return count.removeFromParent();
        count.setString(timeLeft());
    });
}

}  // namespace

void MarkedMap::build() {
    add<ColorLayer>(SHADE, getContentSize());
    names_ = &add<Node>(getContentSize());
    mergeBosses_ = &add<Node>(getContentSize());
    markers_ = &add<Node>(getContentSize());
    markers_->setName("markers");
    line_ = &add<DrawNode>();
    monsters_ = &add<Node>();
    monsters_->setName("monsters");
    destination_ = &addMark(*this, "#map/point_dest.png", {}, POINT_SCALE);
    destination_->setName("destination");
    destination_->setVisible(false);
    groundMark_ = &addMark(*this, "#map/dibianxia.png", {}, OWN_SCALE);
    groundMark_->setVisible(false);
    me_ = &addMark(*this, "#map/role_me.png", {}, OWN_SCALE);
    updateEleInf();
}

void MarkedMap::updateEleInf() {
    // The points of the places and the portals' rings first, so that every name keeps clear of all of them.
    struct Place {
        Cell cell;
        const Node* point;
        std::unique_ptr<Label> name;
    };
    std::vector<Place> places;
    const auto addPlace = [this, &places](Cell cell, std::string name, Color color) {
        places.push_back({cell, &addMark(*markers_, POINT, cell, POINT_SCALE), newWords(std::move(name), color)});
    };
    for (const auto npc : gameconfig::elementmapnpc()[mapMarkersCurrentMap()])
        addPlace(gameconfig::cellOf(npc), GameUtil::getNpcName(npc.id()), ui::color::yellow);
    for (const auto spot : gameconfig::mapElementPosInfoByMap()[mapMarkersCurrentMap()])
        addPlace(toCell(spot.tx(), spot.ty()), spot.name(), ui::color::red);
    for (const Portal& portal : SceneView::getInstance().allTruns()) {
        AnimationManager::showEffect("turn", *markers_, {.position = pointOf(portal.cell), .scale = PORTAL_SCALE});
        Node& ring = ui::addChild(*markers_, Node::make<Node>(PORTAL_FOOTPRINT), pointOf(portal.cell), PORTAL_FOOTING);
        ring.setName("portal");
        rings_.emplace_back(&ring, portal.cell);
    }
    // Each name beside its own point, so that it is plain which point it names.
    for (Place& place : places) {
        named_.emplace_back(&addBeside(*names_, std::move(place.name), *place.point, place.cell, {.marks = markers_}),
                            place.cell);
    }
    markMonsterPlaces();
    namePortals();
    markFlags();
}

void MarkedMap::addName(std::unique_ptr<Node> words, Cell cell, float line) {
    named_.emplace_back(&addCaption(*names_, std::move(words), cell, line, {.marks = markers_}), cell);
}

std::optional<Cell> MarkedMap::cellNamedAt(Vec2 point) const {
    const Vec2 inNames = names_->convertToNodeSpace(convertToWorldSpace(point));
    for (const auto& [words, cell] : named_) {
        if (words->getBoundingBox().contains(inNames)) return cell;
    }
    const Vec2 inMarkers = markers_->convertToNodeSpace(convertToWorldSpace(point));
    for (const auto& [ring, cell] : rings_) {
        if (ring->getBoundingBox().contains(inMarkers)) return cell;
    }
    return std::nullopt;
}

void MarkedMap::markMonsterPlaces() {
    for (const auto placement : gameconfig::elementmapmonster()[mapMarkersCurrentMap()]) {
        const auto type = gameconfig::monsterVO().at(placement.id());
        if (type.seemonstername() == 1)
            addName(newWords(fmt::format("{}({})", type.displayName(), type.level()), ui::color::red),
                    gameconfig::cellOf(placement), 0);
        if (type.is_gold() != 1) continue;
        const Cell spot = toCell(type.findXPos(), type.findYPos());
        addMark(*markers_, POINT, spot, POINT_SCALE);
        addName(newWords(type.gold_text(), ui::color::red), spot);
        addName(newWords("黄金刷怪点", ui::color::green), spot, 2);
    }
}

void MarkedMap::namePortals() {
    for (const Portal& portal : SceneView::getInstance().allTruns()) {
        if (const auto target = gameconfig::mapClientVO().find(portal.tar_Map))
            addName(newPortalCaption(*target), portal.cell, 1.5f);
    }
}

void MarkedMap::markFlags() {
    const auto addFlag = [this](Cell cell, const FlagLook& look, const char* words) {
        addMark(*markers_, look.picture, cell).setAnchorPoint(anchor::BOTTOM);
        addName(newWords(words, look.color), cell, -1);
    };
    for (const auto& [owner, cell] : callHook(mapHooks().getCrossGVGFlagsData)) {
        const FlagLook look = lookOfFlag(owner.family_id, myRole().family_id());
        addFlag(cell, look, look.guildWarWords);
        if (owner.family_id == 0) continue;
        const std::string guild = fmt::format("[{}]{}", GameUtil::getServerName(owner.server_name), owner.family_name);
        addName(newWords(guild, look.color), cell, -2);
    }
    for (const auto& [owner, cell] : callHook(mapHooks().getCrossFlagsData)) {
        const FlagLook look = lookOfFlag(owner.battle_team, ElementsManager::getMyPlayer().mdata.battle_team);
        addFlag(cell, look, look.championshipWords);
    }
}

void MarkedMap::updatePosition(Cell own) {
    groundMark_->setVisible(!groundMark_->isVisible());
    groundMark_->setPosition(pointOf(own));
    me_->setPosition(pointOf(own));
    monsters_->removeAllChildren();
    for (const auto& [id, monster] : ElementsManager::getAllMonsterCache()) {
        if (const char* mark = markOf(*monster)) addMark(*monsters_, mark, monster->gridPosition());
    }
}

void MarkedMap::updateLine(Cell from, const std::vector<Cell>& path) {
    if (path.empty()) return;
    clearLine();
    for (auto step = path.rbegin(); step != path.rend(); from = *step++)
        line_->drawLine(pointOf(from), pointOf(*step), ui::color::green);
    destination_->setPosition(pointOf(path.front()));
    destination_->setVisible(true);
}

void MarkedMap::clearLine() {
    line_->clear();
}

void MarkedMap::hefubossinfo(const MergeBossInfo& info) {
    mergeBosses_->removeAllChildren();
    if (info.map_id != mapMarkersCurrentMap()) return;
    // The bosses come after the map's own names, and keep clear of them as those keep clear of one another.
    const KeptClear clear{.marks = markers_, .words = names_};
    for (const auto& boss : info.list) {
        const auto type = gameconfig::monsterVO().find(boss.monster_type_id);
        if (!type) continue;
        addMark(*mergeBosses_, POINT, boss.cell, MERGE_BOSS_SCALE).setAnchorPoint(anchor::BOTTOM);
        addCaption(*mergeBosses_, newWords(type->displayName(), ui::color::green), boss.cell, -1, clear);
        if (boss.born_time > 0) addRebirthCount(*mergeBosses_, boss.cell, boss.born_time, clear);
    }
}
