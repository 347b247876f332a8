/*
 * Decides which small signs an item has earned and hangs them on the node that the caller gives.
 * `addAll` goes through the item's state, its config row and its enhancements in turn, and each
 * mark is put at one of the fixed places by `add`. Two marks carry names by which the cell finds
 * them again: the lock, to which it fits its count, and the worn tag, which it can remove. Nothing
 * is remembered between calls, so the caller passes a fresh node for each redraw.
 */
#include "game/widgets/goods/GoodsMarks.h"

#include <fmt/format.h>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/derived/Growth.h"
#include "game/items/GoodsModel.h"
#include "game/items/ItemHooks.h"
#include "game/items/SuitModel.h"
#include "runtime/Hook.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/Stack.h"
#include "ui/text/Labels.h"

namespace GoodsMarks {
namespace {

// A point on the 80 by 80 icon and the point of the mark that is laid on it. A mark at a right
// corner is held by its right edge, so wider digits grow inwards.
struct Place {
    Vec2 position, anchorPoint;
};
constexpr Place TOP_LEFT{{4, 76}, anchor::TOP_LEFT}, TOP_RIGHT{{75, 75}, anchor::TOP_RIGHT};
constexpr Place BOTTOM_LEFT{{5, 5}, anchor::BOTTOM_LEFT}, BOTTOM_RIGHT{{76, 4}, anchor::BOTTOM_RIGHT};
constexpr Place BESIDE_BOTTOM{{44, 4}, anchor::BOTTOM};
constexpr Place CENTER{{40, 40}, anchor::CENTER}, RIGHT{{76, 40}, anchor::RIGHT};

constexpr int LAST_SMELT_GRADE = 5;
/// Of a line along the icon's foot, from the bottom left mark's place to the same margin on the right.
constexpr float NAME_WIDTH = 80 - 2 * BOTTOM_LEFT.position.x;

Node& add(Node& marks, std::unique_ptr<Node> mark, const Place& place) {
    return ui::addChild(marks, std::move(mark), place.position, place.anchorPoint);
}

auto picture(std::string_view name) {
    return ui::newSpr(fmt::format("#common/{}.png", name));
}

// Draws the number with the digit pictures of the named strip under number/.
auto digits(int64_t number, std::string_view strip) {
    return ui::newLabelAtlas(text::number(number), {fmt::format("number/{}.png", strip)});
}

// Needs an id of its own as well as an end time, so goods with an id of 0, or whose end time is
// not set, carry no time label and never count as expired.
bool isTimed(const GoodsModel& goods) {
    return goods.id() > 0 && goods.isLimitTime() && goods.p_goods().end_time > 0;
}

void addRequirement(Node& marks, const gameconfig::itemVORow& row) {
    // The needed grade goes before the needed level: a row that has both shows the grade alone,
    // and one that has neither shows nothing.
    if (row.gradeNeed() > 0) {
        add(marks, ui::newRow(0, digits(row.gradeNeed(), "equiplvnum"), picture("grade")), TOP_RIGHT);
    } else if (row.levelNeed() > 0) {
        add(marks, digits(row.levelNeed(), "equiplvnum"), TOP_RIGHT);
    }
}

void addTokenLevel(Node& marks, int64_t level) {
    // Two digits get a wider plate: level 9 stands on 30, level 10 on 37. Digits and sign together
    // are shrunk if they are wider than the plate.
    Node& plate = add(marks, ui::new9Spr("#common/itemLevel_bg.png", {level >= 10 ? 37.f : 30.f, 28}), TOP_RIGHT);
    ui::shrinkToFit(ui::addCentered(plate, ui::newRow(0, digits(level, "itemLevel_number"), picture("itemLevel"))),
                    plate.getWidth());
}

void addEnhancements(Node& marks, const GoodsModel& goods) {
    const GoodsRecord& record = goods.p_goods();
    // Pictures are asked for grades 1 to 5 only: 3 gives `smelt_tag_3`, while 0 or 6 gives no
    // mark.
    if (goods.isEquipGoods() && record.ronglian >= 1 && record.ronglian <= LAST_SMELT_GRADE)
        add(marks, picture(fmt::format("smelt_tag_{}", record.ronglian)), TOP_LEFT);
    if (const int level = record.fengling.level; level > 0)
        add(marks, ui::newRow(0, digits(level, "fenglin_num"), picture("zlin")), BOTTOM_RIGHT);
    if (const int level = record.children_fengling.level; level > 0)
        add(marks, ui::newRow(0, digits(level, "fenglin_num"), picture("level2")), BOTTOM_RIGHT);
    if (record.fuling_level > 0)
        add(marks, ui::newRow(0, picture("mingke_level"), digits(record.fuling_level, "mingkenum")), TOP_LEFT);
    // The suit's level below is looked up only for goods that show it, so a mark for other goods
    // has to be added above this line.
    if (!goods.isShowShenHuaAttr() && !goods.forceShowSuit) return;
    if (const int64_t level = SuitModel::getInstance().getEquipsParsTaoZuangLvlByKind(
            SuitModel::TYPE_SHEN_HUA, goods.kind(), goods.is_other_equip);
        level > 0)
        add(marks, ui::newRow(0, picture("icon_deify"), digits(level, "shenhuaNum")), TOP_LEFT);
}

bool showsClass(const GoodsModel& goods, bool alsoOwnClass) {
    // Tested first, so it also holds back the flag of a skill book.
    if (goods.p_goods().loadposition != 0) return false;
    // Before the comparison with the player's class, so a skill book shows its flag for the
    // player's own class too.
    if (goods.isSkillBook()) return true;
    if (!goods.isEquipGoods() && !goods.isHorcrux() && !goods.isGemstone()) return false;
    if (goods.isShouHunEquip() || (goods.isHorcrux() && goods.p_goods().isPutOn)) return false;
    // Other goods are flagged when their class differs from the player's, unless the caller asks
    // for the own class as well.
    return alsoOwnClass || goods.itemConfig().category_limit() != dataGlobal().myCategory;
}

void addRowMarks(Node& marks, const GoodsModel& goods, bool alsoOwnClass) {
    static constexpr const char* CLASS_FLAGS[] = {"zsflag", "fsflag", "dsflag"};
    const auto& row = goods.itemConfig();
    // A class limit without a flag gives null, and then no mark is added.
    if (const auto* flag = nth(CLASS_FLAGS, row.category_limit()); flag && showsClass(goods, alsoOwnClass))
        add(marks, picture(*flag), RIGHT);
    if (goods.isCommonEquip()) addRequirement(marks, row);
    if (goods.isLingEquip()) addTokenLevel(marks, row.level());
    if (goods.isZhenYingEqiup() && row.faction_id() > 0)
        add(marks, picture(fmt::format("fcequip{}", row.faction_id())), BESIDE_BOTTOM);
    if (goods.kind() != ItemKind::CHILD_SKILL_BOOK) return;
    // A book without a row in the skill table simply gets no picture.
    if (const auto* skill = gameconfig::childrenSkillByItemID().find(goods.typeId()))
        add(marks, picture(skill->pic()), TOP_RIGHT);
}

}  // namespace

bool isExpired(const GoodsModel& goods) {
    // The end time itself already counts as expired: with an end of 1000, goods are timed at 999
    // and expired at 1000. The cell uses the same test to turn grey, so label and colour agree
    // when drawn together.
    return isTimed(goods) && goods.p_goods().end_time <= gameGlobal().serverTime;
}

void addAll(Node& marks, const GoodsModel& goods, bool alsoOwnClass) {
    // The name lets `GoodsItem::fitCount` find the lock and end the count short of it. Without the
    // name a long count would run over the lock.
    if (goods.p_goods().bind) add(marks, picture("lock"), BOTTOM_LEFT).setName(LOCK_TAG);
    addRowMarks(marks, goods, alsoOwnClass);
    addEnhancements(marks, goods);
    // One label for both states, so timed goods read either as limited or as expired, never as
    // both.
    if (isTimed(goods))
        add(marks, ui::newStrokeLabel(isExpired(goods) ? "过期" : "限时", 18, ui::color::white), TOP_LEFT);
    // At the right, clear of the lock of a bound seal.
    if (goods.isMoYinEquip() && goods.isEquiped() && goods.is_moyin_show_tag)
        add(marks, ui::newStrokeLabel("已穿戴", 16), BOTTOM_RIGHT).setName(WORN_TAG);
    // A contract's segment and specialization ("5段配件") is wider at its size than the icon, within which it shrinks.
    if (goods.isNeedShowName())
        ui::shrinkToFit(add(marks, ui::newStrokeLabel(callHook(ItemHooks::getInstance().specializationDesc, goods), 22),
                            BOTTOM_LEFT),
                        NAME_WIDTH);
    if (goods.isFullBead()) add(marks, picture("full"), CENTER);
}

}  // namespace GoodsMarks
