/*
 * Builds the lookups behind the forge: recipes arranged for its menus, and the ladders of its
 * enhancement lines. The recipe lookups share one helper that sorts by `id` first, and their
 * results depend on that order. The strengthening and sublimation ladders share two templates that
 * differ only in the level getter passed in: one gives whole rows by position and level, the other
 * a bare list of required role levels.
 */
#include "config/derived/Forge.h"

#include "config/Builders.h"

namespace gameconfig {

namespace {

constexpr int64_t WARRIOR = 1;

// The order matters beyond display: compose3 keeps the first recipe of a title and compose4 the
// last one of a product, so without the sort both would depend on table order.
std::vector<composeRow> recipes() {
    return sortedBy(compose(), &composeRow::id);
}

// A ladder row can serve several wear positions, so it is stored once under each of them: a level
// 3 row with slots 1 and 2 is found at [1][3] and [2][3]. std::invoke lets the caller pass a
// member function pointer as the getter.
template <class Row, class GetLevel>
config::NestedIndex<int64_t, int64_t, Row> indexBySlot(const config::Table<Row>& ladder, GetLevel levelOf) {
    config::NestedIndex<int64_t, int64_t, Row> index;
    for (auto row : ladder) {
        for (const int64_t position : row.slot()) index.slot(position).put(std::invoke(levelOf, row), row);
    }
    return index;
}

// The list carries no level numbers, so position stands for level: entry n - 1 belongs to level n.
// If levels 0, 1 and 2 need role levels 1, 10 and 20, the list is 10, 20. Rows are appended in
// table order, so the table must list each slot's levels ascending and without gaps.
template <class Row, class GetLevel>
config::Groups<int64_t, int64_t> roleLevelsBySlot(const config::Table<Row>& ladder, GetLevel levelOf) {
    config::Groups<int64_t, int64_t> roleLevels;
    for (auto row : ladder) {
        // Level 0 is the state before any enhancement; keeping it would shift each later entry by
        // one.
        if (std::invoke(levelOf, row) == 0) continue;
        for (const int64_t position : row.slot()) roleLevels.slot(position).push_back(row.need_role_lv());
    }
    return roleLevels;
}

}  // namespace

DERIVED_TABLE(compose2) {
    return groupBy(recipes(), &composeRow::titleName);
}

// insert() reports true only the first time a title is seen, so later recipes of that title are
// dropped.
DERIVED_TABLE(compose3) {
    std::set<std::string> titles;
    return rowsWhere(recipes(), [&](auto recipe) { return titles.insert(recipe.titleName()).second; });
}

SHARED_DERIVED_TABLE(compose4) {
    return indexBy(recipes(), &composeRow::composeId);
}

SHARED_DERIVED_TABLE(compose5) {
    return groupBy(recipes(), &composeRow::titleType);
}

DERIVED_TABLE(composeTypeByTitle) {
    config::Index<int64_t, config::Groups<int64_t, composeTypeRow>> menus;
    for (auto menu : sortedBy(composeType(), &composeTypeRow::indexId)) {
        menus.slot(menu.titleType()).slot(menu.category()).push_back(menu);
    }
    return menus;
}

DERIVED_TABLE(composeTab2) {
    return indexBy(composeTab(), &composeTabRow::indexId);
}

DERIVED_TABLE(equipSlotReinforceBySlot) {
    return indexBySlot(equipSlotReinforce(), &equipSlotReinforceRow::reinforce_level);
}

SHARED_DERIVED_TABLE(equipReinforceList) {
    return roleLevelsBySlot(equipSlotReinforce(), &equipSlotReinforceRow::reinforce_level);
}

DERIVED_TABLE(equipSlotShenghuaBySlot) {
    return indexBySlot(equipSlotShenghua(), &equipSlotShenghuaRow::shenghua_level);
}

SHARED_DERIVED_TABLE(equipShenghuaList) {
    return roleLevelsBySlot(equipSlotShenghua(), &equipSlotShenghuaRow::shenghua_level);
}

DERIVED_TABLE(cfg_slot_deify_byId) {
    return indexBy(cfg_slot_deify(), &cfg_slot_deifyRow::type, &cfg_slot_deifyRow::slot);
}

DERIVED_TABLE(cfg_slot_deify_suit_byId) {
    return indexBy(cfg_slot_deify_suit(), &cfg_slot_deify_suitRow::type, &cfg_slot_deify_suitRow::level);
}

DERIVED_TABLE(cfg_equip_lucky_levelByKind) {
    return indexBy(cfg_equip_lucky_level(), &cfg_equip_lucky_levelRow::kind, &cfg_equip_lucky_levelRow::level);
}

DERIVED_TABLE(enchant2) {
    return indexBy(enchant(), &enchantRow::type, &enchantRow::lv);
}

// The class filter runs before the grouping, so a `type` with no warrior rows gets no entries.
DERIVED_TABLE(alchemistattr) {
    const auto attributes = rowsWhere(alchemist_attr(), [](auto row) { return row.category() == WARRIOR; });
    return groupBy(attributes, &alchemist_attrRow::type);
}

}  // namespace gameconfig
