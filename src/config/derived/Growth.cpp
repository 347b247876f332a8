/*
 * Builds the lookups for the advancement lines of the role and its companions, mostly by indexing
 * or grouping one table on its own columns. Several tables are offered under more than one key, so
 * a caller can start from an item, a skill or a stage and reach the same row.
 */
#include "config/derived/Growth.h"

#include "config/Builders.h"

namespace gameconfig {

DERIVED_TABLE(mount2ById) {
    return indexBy(mount2(), &mount2Row::id);
}

// The three columns together identify a row: `level` restarts within a stage, and stages restart
// within a `type`.
DERIVED_TABLE(mount22) {
    return indexBy(mount2(), [](auto row) { return AdvancementStep(row.type(), row.propLevel(), row.level()); });
}

// Keeps a running maximum for each `type`, so row order does not matter: stages 3, 5, 4 give 5.
DERIVED_TABLE(mountMaxLevel) {
    config::Index<int64_t, int64_t> highest;
    for (auto row : mount2()) {
        int64_t& stage = highest.slot(row.type());
        stage = std::max(stage, row.propLevel());
    }
    return highest;
}

DERIVED_TABLE(mount222) {
    return rowsOf(mount2());
}

DERIVED_TABLE(jinjie_skill2) {
    return groupBy(jinjie_skill(), &jinjie_skillRow::skill_type);
}

DERIVED_TABLE(getSkillTypeByLoadposition) {
    config::Index<int64_t, int64_t> types;
    for (auto row : jinjie_skill()) types.put(row.system_type(), row.skill_type());
    return types;
}

DERIVED_TABLE(qiegeByJie) {
    return groupBy(qiege(), &qiegeRow::jie);
}

DERIVED_TABLE(cfg_hatByJie) {
    return groupBy(cfg_hat(), &cfg_hatRow::jie);
}

DERIVED_TABLE(cfg_shieldByLevel) {
    return groupBy(cfg_shield(), &cfg_shieldRow::level);
}

SHARED_DERIVED_TABLE(zhanshen_level2) {
    return indexBy(zhanshen_level(), &zhanshen_levelRow::level, &zhanshen_levelRow::star);
}

DERIVED_TABLE(zhanshen_shuxing2) {
    return indexBy(zhanshen_shuxing(), &zhanshen_shuxingRow::monsterId);
}

DERIVED_TABLE(shenshou2) {
    return indexBy(shenshou(), &shenshouRow::type, &shenshouRow::level);
}

// Leaves `type` out of the key, so beasts with the same level compete for one entry; use shenshou2
// when the beast matters.
DERIVED_TABLE(shenshouLv) {
    return indexBy(shenshou(), &shenshouRow::level);
}

DERIVED_TABLE(childrenSkillBySkillID) {
    return indexBy(children_skill_level(), &children_skill_levelRow::skill);
}

DERIVED_TABLE(childrenSkillByItemID) {
    return indexBy(children_skill_level(), &children_skill_levelRow::item);
}

}  // namespace gameconfig
