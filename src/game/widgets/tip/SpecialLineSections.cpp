// The sections of the equipment lines that have values of their own.

#include <fmt/format.h>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/derived/EquipmentLines.h"
#include "game/items/SuitModel.h"
#include "game/widgets/tip/TipSections.h"
#include "runtime/state/DataGlobal.h"
#include "tables/alchemist_attr.h"
#include "tables/alchemist_div.h"
#include "tables/sheng_equip.h"

namespace GoodsTip {
namespace {

/// The entry of an alchemy list that holds its stage rather than an attribute.
constexpr int64_t ALCHEMY_STAGE_KEY = 100;
constexpr float ALCHEMY_COLUMN = 200;

// Label and itemVO column of each line in createZhenYingAttrNode, in the order shown. A column
// name must match the table, as it is looked up by its text.
constexpr std::pair<const char*, const char*> CAMP_ATTRS[] = {
    {"霸气", "baqi_rate"},
    {"煞气", "shaqi_rate"},
    {"圣决", "shengjue_rate"},
    {"死斗", "sidou_rate"},
    {"圣决抗性", "shengjue_resist_rate"},
    {"死斗抗性", "sidou_resist_rate"},
};

// Takes hundredths of a percent: 1250 stands for 12.5 percent. Dividing by 100.0 instead of 100
// keeps the fraction.
std::string percent(int64_t hundredths) {
    return text::number(hundredths / 100.0) + "%";
}

// Builds a new list and leaves the source alone, which matters because the callers pass lists that
// belong to the item's record.
template <class List>
List reversed(const List& list) {
    return List(list.rbegin(), list.rend());
}

void addStoneSuit(Section& section, const GoodsRecord::FursuitSuit& suit) {
    // The suit is found by kind first and then by grade. Without a row for that grade nothing is
    // drawn.
    const auto* row = gameconfig::equip_fursuit_suit2()[suit.kind].find(suit.grade);
    if (!row) return;
    // With 3 parts of 10 both lines are grey and the description ends in the inactive mark; from
    // the tenth part on both turn green.
    const bool active = suit.cur_num >= suit.max_num;
    const Color color = active ? ui::color::green : ui::color::grey;
    section.line(fmt::format("{}（{}/{}）", row->name(), suit.cur_num, suit.max_num), color);
    section.line(row->attribute_desc() + (active ? "（已激活）" : "（未激活）"), color);
}

}  // namespace

void createShengEquipNode(Section& section, const GoodsModel& goods) {
    // Looked up with at and no branch for a missing row, so this section is meant only for items
    // that sheng_equip lists.
    const auto row = gameconfig::sheng_equip().at(goods.typeId());
    // The inner force differs by category. For another player's piece it follows the role whose
    // data SuitModel holds, otherwise the player's own category.
    const int category = goods.is_other_equip ? SuitModel::getInstance().getRoleInfoSex() : dataGlobal().myCategory;
    section.title("title_ssAttr");
    section.line(fmt::format("内力：{}", row.neigong(category)));
    section.line("掉落保护概率：" + percent(row.drop_protect()));
}

void createXilianNode(Section& section, const GoodsModel& goods) {
    const GoodsRecord& record = goods.p_goods();
    // The stage sits in the same list as the attributes, under a key of its own. It is searched
    // for beforehand because every line below quotes it; if it is absent, they show stage 0.
    const auto* stage =
        findIf(record.alchemist_prop_list, [](const auto& each) { return each.key == ALCHEMY_STAGE_KEY; });
    section.title("title_xilian", {{"制作者：" + record.alchemist_signature}});
    for (const auto& prop : reversed(record.alchemist_prop_list)) {
        const auto attr = gameconfig::alchemist_attr().find(prop.key);
        const auto division = gameconfig::alchemist_div().find(prop.value2);
        // An entry needs both an attribute row, found by its key, and a division row, found by
        // value2. Categories 2 and 3 are left out of the tip. Nothing here tests for the stage key
        // itself.
        if (!attr || !division || isOneOf(attr->category(), {2, 3})) continue;
        const Color color = ui::goodsColor(division->color());
        // The same stored 1250 reads 12.5% for a percent attribute and 1250 for a plain one.
        const std::string value = attr->is_percent() == 1 ? percent(prop.value) : text::number(prop.value);
        section.cells({{attr->attr_name() + "：" + value, color},
                       {fmt::format("（{}段{}星）", stage ? stage->value : 0, division->star()), color}},
                      ALCHEMY_COLUMN);
    }
}

void createMoyinAttr(Section& section, const GoodsModel& goods) {
    const MoYinInfo info = goods.getMoYinInfo();
    // Each title depends on its own list, so an item with only random attributes shows no empty
    // base heading.
    if (!info.base.empty()) section.title("title_baseatt");
    for (const auto& attr : reversed(info.base)) section.line(fmt::format("{}:{}", attr.name, attr.baseVal));
    if (!info.random.empty()) section.title("title_randomattr");
    for (const auto& attr : reversed(info.random))
        section.line(Parts{{.text = attr.name + ":", .fontSize = 20}, {.text = attr.value}}, attr.color);
}

void createYuanjingNode(Section& section, const GoodsModel& goods) {
    const GoodsRecord& record = goods.p_goods();
    // Only the first stone is shown, and the list must hold at least one. A stone that itemVO does
    // not know ends the section before its title is drawn.
    const auto& inlaid = record.fursuit_stone_list.at(0);
    const auto stone = gameconfig::itemVO().find(inlaid.type_id);
    if (!stone) return;
    section.title("title_yuanjing");
    section.socket(stone, {stone->name()});
    for (const std::string& key : mainAttrKeys()) {
        // The value is tested as it is read, so attributes at 0 get no line.
        if (const int64_t value = stone->cell(key).asInt())
            section.line({{attrName(key) + "："}, {text::number(value), ui::color::def1}});
    }

    section.title("title_yuanjing_suit");
    // Without suit data in the record, the stone's own suit is still described, with cur_num left
    // at its default and the full number of parts as the goal.
    if (record.fursuit_suit_attr_list.empty())
        addStoneSuit(section, {.kind = inlaid.kind, .grade = inlaid.grade, .max_num = SuitModel::SUIT_PARTS});
    for (const auto& suit : record.fursuit_suit_attr_list) {
        // The record may list several suits; only the one that matches the first stone in both
        // kind and grade belongs here. If none matches, the heading stands alone.
        if (suit.kind == inlaid.kind && suit.grade == inlaid.grade) addStoneSuit(section, suit);
    }
}

void createZhenYingAttrNode(Section& section, const GoodsModel& goods) {
    section.title("title_zysx");
    // Unlike the stone's attributes, these are listed even when they are 0, so the section has the
    // same six lines for every item.
    for (const auto& [label, column] : CAMP_ATTRS)
        section.line(fmt::format("{}:{}", label, goods.itemConfig().cell(column).asInt()));
}

}  // namespace GoodsTip
