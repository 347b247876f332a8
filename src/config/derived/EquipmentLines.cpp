/*
 * Brings the heirloom and shengmo pieces into one common entry type, then indexes each line by
 * position and level and by item type. The remaining tables group or index recycling, suit, soul
 * and buff rows directly. Each of the four line indexes converts its pieces afresh through
 * `entriesOf`.
 */
#include "config/derived/EquipmentLines.h"

#include "config/Builders.h"
#include "tables/cfg_equip_heirloom_list.h"
#include "tables/cfg_equip_shengmo_list.h"
#include "tables/equip_shenhun.h"

namespace gameconfig {

namespace {

// Works for any row type that has the accessors read below, so a column renamed in one of the two
// tables stops the build here. The result holds plain entries, which lets both lines share the
// same index types.
template <class Row>
std::vector<EquipLineLevelEntry> entriesOf(const config::Table<Row>& pieces) {
    std::vector<EquipLineLevelEntry> entries;
    // Going by ascending `uid` makes the order of the entries independent of the order of the
    // table.
    for (auto row : sortedBy(pieces, &Row::uid)) {
        entries.push_back({.uid = row.uid(),
                           .type_id = row.type_id(),
                           .load_pos = row.load_pos(),
                           .level = row.level(),
                           .next_type_id = row.next_type_id(),
                           .eff = row.eff(),
                           .item_costs = row.upgrade_consume_items()});
    }
    return entries;
}

}  // namespace

DERIVED_TABLE(cfg_equip_heirloom_listByPosition) {
    // Position comes before level, so one position's levels are found together under the first
    // key.
    return config::indexBy(entriesOf(cfg_equip_heirloom_list()), &EquipLineLevelEntry::load_pos,
                           &EquipLineLevelEntry::level);
}

DERIVED_TABLE(cfg_equip_heirloom_list2) {
    return config::indexBy(entriesOf(cfg_equip_heirloom_list()), &EquipLineLevelEntry::type_id);
}

DERIVED_TABLE(cfg_equip_shengmo_listByPosition) {
    return config::indexBy(entriesOf(cfg_equip_shengmo_list()), &EquipLineLevelEntry::load_pos,
                           &EquipLineLevelEntry::level);
}

DERIVED_TABLE(cfg_equip_shengmo_list2) {
    return config::indexBy(entriesOf(cfg_equip_shengmo_list()), &EquipLineLevelEntry::type_id);
}

DERIVED_TABLE(cfg_equip_heirloom_recycleByKind) {
    // The pieces are sorted before they are grouped, so each kind lists them by ascending `uid`.
    const auto pieces = sortedBy(cfg_equip_heirloom_recycle(), &cfg_equip_heirloom_recycleRow::uid);
    return groupBy(pieces, &cfg_equip_heirloom_recycleRow::kind_id);
}

DERIVED_TABLE(all_hunqi) {
    return rowsOf(hunqiVO());
}

DERIVED_TABLE(moyinVO2) {
    return indexBy(moyinVO(), &moyinVORow::kind, &moyinVORow::grade);
}

DERIVED_TABLE(equip_fursuit_suit2) {
    return indexBy(equip_fursuit_suit(), &equip_fursuit_suitRow::kind, &equip_fursuit_suitRow::grade);
}

DERIVED_TABLE(fuling_item2) {
    return indexBy(fuling_item(), &fuling_itemRow::item_kind, &fuling_itemRow::level);
}

DERIVED_TABLE(shengxiao_divide2) {
    return rowsOf(shengxiao_divide());
}

DERIVED_TABLE(shengxiao_suit2) {
    return indexBy(shengxiao_suit(), &shengxiao_suitRow::suit_num, &shengxiao_suitRow::level);
}

DERIVED_TABLE(shengxiao_shengling_attrByType) {
    // Within a type the rows follow `id`, not a level column, so ids must rise in the order in
    // which the rows are to be read.
    const auto levels = sortedBy(shengxiao_shengling_attr(), &shengxiao_shengling_attrRow::id);
    return groupBy(levels, &shengxiao_shengling_attrRow::type);
}

DERIVED_TABLE(equip_shenhun2) {
    config::Groups<int64_t, int64_t> souls;
    // Only the item ids are kept, in table order, under the class that may wear them.
    for (auto row : equip_shenhun()) souls.slot(row.category_limit()).push_back(row.equip());
    return souls;
}

DERIVED_TABLE(equipment_buffByItem) {
    config::Index<int64_t, equipment_buffRow> sets;
    for (auto set : equipment_buff()) {
        // The `type_id` cell holds a list, and each piece in it leads to the whole set: a set of
        // pieces 5, 6 and 7 is filed under all three. A piece can lead to one set only.
        for (const int64_t piece : set.cell("type_id").asInts()) sets.put(piece, set);
    }
    return sets;
}

}  // namespace gameconfig
