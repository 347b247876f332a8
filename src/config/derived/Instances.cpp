/*
 * Selects and keys the rows of the instance, map and rune tower tables. The instance lists all
 * come from everyDayFBVO, picked by `copyType` through one helper, while allEveryDayFBVO reaches
 * the rows of any type.
 */
#include "config/derived/Instances.h"

#include "config/Builders.h"

namespace gameconfig {

namespace {

constexpr int64_t UNLISTED_MAP_TYPE = 100;

// Keeps table order, whatever the order of the types in the set; personalFBVO therefore sorts its
// result afterwards.
std::vector<everyDayFBVORow> instancesOf(const std::set<int64_t>& copyTypes) {
    return rowsWhere(everyDayFBVO(), [&](auto row) { return copyTypes.contains(row.copyType()); });
}

}  // namespace

DERIVED_TABLE(allEveryDayFBVO) {
    return indexBy(everyDayFBVO(), &everyDayFBVORow::mapId);
}

DERIVED_TABLE(everyDayFBVO2) {
    return instancesOf({CopyType::DAILY});
}

DERIVED_TABLE(godStoneFBVO) {
    return instancesOf({CopyType::GOD_STONE});
}

DERIVED_TABLE(personalFBVO) {
    return sortedBy(instancesOf({CopyType::PERSONAL_BOSS}), &everyDayFBVORow::mapId);
}

// The material panel mixes three copy types; a new type appears there only once it is added to
// this set.
DERIVED_TABLE(cailiaoFBVO) {
    return instancesOf({CopyType::MATERIAL, CopyType::GATED_MATERIAL, CopyType::STAR_SOUL});
}

DERIVED_TABLE(everyDayFBInfo2) {
    return sortedBy(everyDayFBInfo(), &everyDayFBInfoRow::mapid);
}

DERIVED_TABLE(xinghunFB_monsterByMap) {
    return groupBy(xinghunFB_monster(), &xinghunFB_monsterRow::map);
}

DERIVED_TABLE(dabaoFbVO2) {
    return indexBy(dabaoFbVO(), &dabaoFbVORow::mapId);
}

DERIVED_TABLE(dabaoFbVO3) {
    config::Groups<int64_t, dabaoFbVORow> groups;
    for (auto row : sortedBy(dabaoFbVO(), &dabaoFbVORow::mapId)) {
        // The group is made before the type check, so an `npcActionType` whose maps are all
        // unlisted still has an entry, an empty one. Sorting beforehand gives the ascending
        // `mapId` within each group.
        auto& group = groups.slot(row.npcActionType());
        if (row.type() != UNLISTED_MAP_TYPE) group.push_back(row);
    }
    return groups;
}

DERIVED_TABLE(svipmap2) {
    return indexBy(svip_map2(), &svip_map2Row::map_id);
}

DERIVED_TABLE(rune_tower2) {
    return indexBy(rune_tower(), &rune_towerRow::type, &rune_towerRow::towerlevel);
}

DERIVED_TABLE(runeBySkill) {
    // Levels that activate no skill hold no positive id; left in, they would all land on a
    // meaningless key such as 0.
    const auto levels = rowsWhere(rune_tower(), [](auto row) { return row.gradeskillid() > 0; });
    return indexBy(levels, &rune_towerRow::gradeskillid);
}

}  // namespace gameconfig
