/*
 * Draws a preview card for a reward: the title and text for the role's class, and on a stage
 * beside them either a mount's animation, the player's figure or a skill's effect. The record's
 * show type picks one of the three after the common parts are placed. Mount and figure cells are
 * both pairs of numbers, from which an item is found; its picture name is the effect's name, and a
 * small table shifts some effects into place.
 */
#include "features/serverEvents/openServerAct/GoodsEffectTip.h"

#include "base/Text.h"
#include "game/animation/Effects.h"
#include "game/animation/Figures.h"
#include "game/role/RoleModel.h"
#include "game/scene/elements/ElementData.h"
#include "game/util/Names.h"
#include "game/util/Rewards.h"
#include "tables/itemVO.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/Colors.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/ScrollText.h"

namespace {

// The shift of an item's effect from the stage's origin.
struct Offset {
    int64_t item;
    Vec2 offset;
};
constexpr Offset OFFSETS[] = {
    {5030001, {-110, 50}}, {1240006, {0, 0}},   {1250006, {0, 50}}, {1230006, {0, -50}},
    {1400601, {0, 20}},    {1690006, {0, -10}}, {1700006, {0, 10}}, {1710006, {0, 0}},
};
constexpr Color UNGRADED_TITLE{237, 232, 225};
constexpr int64_t GRADED_MOUNT = 140;
// Mounts of these kinds play the effect whose name ends in "_1".
constexpr int64_t SECOND_LOOK_MOUNTS[] = {123, 124};
constexpr char SKILL_EFFECT[] = "liedizhanaoyi";
constexpr int RUNNING_DIR = 3, STANDING_DIR = 4;
// The first number of the record's cloths cell.
enum FigureKind { WITH_LOOK = 2, IN_CLOTHES = 3, WITH_WINGS = 4, ON_MOUNT = 5 };

// An item that is not in the table stays at the stage's origin.
Vec2 offsetOf(int64_t item) {
    const auto found = std::ranges::find(OFFSETS, item, &Offset::item);
    return found == std::end(OFFSETS) ? Vec2{} : found->offset;
}

// "124|3" gives 124 and 3. A missing part, or one that is no number, counts as 0, so an empty cell
// gives 0 and 0.
std::pair<int64_t, int64_t> pairOf(const std::string& cell) {
    const auto parts = text::split(cell, "|");
    const auto part = [&parts](size_t n) { return n < parts.size() ? text::toInt(parts[n]).value_or(0) : 0; };
    return {part(0), part(1)};
}

std::string lookOf(int64_t item) {
    const auto row = gameconfig::itemVO().find(item);
    return row ? row->s5picName() : "";
}

}  // namespace

// Touches are taken everywhere because onTouchEnded has to hear of those that end outside the
// card.
GoodsEffectTip::GoodsEffectTip(GoodsEffectRecord record)
    : BaseLayer({.touches = Touches::Everywhere}), record_(std::move(record)) {
    // It may be shown without the activities' panel, whose atlas holds its frame.
    ui::usePlist(*this, "openServerAct");
}

void GoodsEffectTip::build() {
    place("close", ui::newCloseButton([this] { removeFromParent(); }));
    // Must be placed before the switch below, since all three previews draw on it.
    stage_ = &place("stage", ui::newNode());
    // Classes 1 to 3 become the indexes 0 to 2. The clamp keeps any other class inside the three
    // texts: 0 reads the first and 5 the last.
    const size_t category = static_cast<size_t>(std::clamp(myRole().category(), 1, 3) - 1);
    const auto items = GameUtil::genItemReward(record_.categoryReward1);
    const auto first = items.empty() ? std::nullopt : gameconfig::itemVO().find(items.front().typeid_);
    setText("title", record_.showname[category],
            first ? ui::goodsColor(GameUtil::getIndexByItemColor(first->color())) : UNGRADED_TITLE);
    place("desc", ui::newScrollText(HtmlUtil::fromDesign(record_.showdesc[category]), {.width = 220, .fontSize = 20}));
    switch (record_.showType) {
        case GoodsEffectRecord::MOUNT: return showMount();
        case GoodsEffectRecord::FIGURE: return showFigure();
        case GoodsEffectRecord::SKILL: AnimationManager::showEffect(SKILL_EFFECT, *stage_); return;
        default: return;
    }
}

void GoodsEffectTip::showMount() {
    const auto [kind, level] = pairOf(record_.mount);
    // A graded mount's item holds the level in the hundreds and ends in 01: "140|6" gives 1400000
    // + 600 + 1 = 1400601. For other kinds the level is simply added: "124|6" gives 1240006.
    const int64_t item = kind == GRADED_MOUNT ? kind * 10000 + level * 100 + 1 : kind * 10000 + level;
    const bool secondLook = std::ranges::count(SECOND_LOOK_MOUNTS, kind) > 0;
    AnimationManager::showEffect(lookOf(item) + (secondLook ? "_1" : ""), *stage_, {.position = offsetOf(item)});
}

/// The player's own figure, with only the previewed piece changed.
void GoodsEffectTip::showFigure() {
    const auto [kind, item] = pairOf(record_.cloths);
    RoleSkin skin = skinOf(myRole().skin());
    // A look (kind 2) changes no part of the skin; it is drawn as an effect on the same stage at
    // the end.
    if (kind == IN_CLOTHES) skin.clothes = item;
    if (kind == WITH_WINGS) skin.fashion_wing = item;
    if (kind == ON_MOUNT) skin.mounts = item;
    // Other kinds, such as the 0 of an empty cell, leave the stage empty.
    if (kind < WITH_LOOK || kind > ON_MOUNT) return;
    // Clothes are shown standing, everything else running; the direction and the action must be
    // chosen by the same test.
    const int dir = kind == IN_CLOTHES ? STANDING_DIR : RUNNING_DIR;
    auto figure = ui::createPlayer(myRole().category(), myRole().sex(), skin, dir);
    figure->startPlay(kind == IN_CLOTHES ? AnimationManager::ACTION_STAND : AnimationManager::ACTION_RUN, dir);
    Node& stage = *stage_;
    stage.addChild(std::move(figure));
    if (kind == WITH_LOOK) AnimationManager::showEffect(lookOf(item) + "_1", stage, {.position = offsetOf(item)});
}

// The touch is turned into the card's own coordinates, where the card spans from 0 to its size.
// The edges count as inside.
void GoodsEffectTip::onTouchEnded(const Touch& touch) {
    const Vec2 at = convertToNodeSpace(touch.location);
    const Size size = getContentSize();
    if (at.x < 0 || at.y < 0 || at.x > size.width || at.y > size.height) removeFromParent();
}
