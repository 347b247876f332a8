/*
 * Arranges the guild, leader and faction tables for lookup, and maps a sacrifice kind to the
 * currency it is paid in. Lists meant to be walked as a progression are sorted explicitly, so they
 * do not rely on table order.
 */
#include "config/derived/Guild.h"

#include "config/Builders.h"

namespace gameconfig {

DERIVED_TABLE(familyLevels) {
    return sortedBy(filterRowsByAgent(family(), &familyRow::agent), &familyRow::level);
}

DERIVED_TABLE(familySkillByLevel) {
    return indexBy(familySkill(), &familySkillRow::type, &familySkillRow::level);
}

// Sorts before grouping: the groups take over the order of their input, which is what puts each
// skill's levels in ascending order.
DERIVED_TABLE(familyNewSkill2) {
    return groupBy(sortedBy(familySkill2(), &familySkill2Row::level), &familySkill2Row::type);
}

DERIVED_TABLE(family_pointList) {
    return sortedBy(family_point(), &family_pointRow::id);
}

// Three keys are one more than a NestedIndex holds, so the class forms an outer index around it.
DERIVED_TABLE(equipTokenByVocation) {
    config::Index<int64_t, config::NestedIndex<int64_t, int64_t, equipTokenRow>> index;
    for (auto row : equipToken()) index.slot(row.vocation()).slot(row.type()).put(row.propLevel(), row);
    return index;
}

DERIVED_TABLE(equipTokenById) {
    return indexBy(equipToken(), &equipTokenRow::id);
}

DERIVED_TABLE(mobai1) {
    return indexBy(mobai(), &mobaiRow::kind);
}

DERIVED_TABLE(city_lingxiu_reward2) {
    return indexBy(city_lingxiu_reward(), &city_lingxiu_rewardRow::npcId);
}

// The same rows as in city_lingxiu_reward2, found by map instead of by NPC.
DERIVED_TABLE(city_lingxiu_map) {
    return indexBy(city_lingxiu_reward(), &city_lingxiu_rewardRow::cur_map_id);
}

DERIVED_TABLE(faction_boss2) {
    return indexBy(faction_boss(), &faction_bossRow::map_id);
}

DERIVED_TABLE(faction_mission2) {
    return indexBy(faction_mission(), &faction_missionRow::id);
}

// The default covers 5 and also any id outside the table, such as 0, so an unknown id yields magic
// crystals and no error.
MoneyType familyPayCurrency(int64_t id) {
    switch (id) {
        case 1: return MONEY_TYPE_BGOLD;
        case 2: return MONEY_TYPE_GOLD;
        case 3: return MONEY_TYPE_SILVER;
        case 4: return MONEY_TYPE_BSILVER;
        default: return MONEY_TYPE_MOJING;
    }
}

}  // namespace gameconfig
