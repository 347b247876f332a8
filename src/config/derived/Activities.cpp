/*
 * Turns the activity, showcase, hall and welfare rows into ordered lists and keyed lookups. Each
 * table is built straight from the raw rows, so none depends on another here.
 */
#include "config/derived/Activities.h"

#include "config/Builders.h"

namespace gameconfig {

constexpr int64_t LAST_UNLISTED_ACTIVITY = 3;

DERIVED_TABLE(activitytable2) {
    config::Groups<int64_t, activityRow> groups;
    for (auto row : activity()) {
        auto& list = groups.slot(row.actType());
        // The group is fetched before the id is tested, so an `actType` whose rows all have ids 1
        // to 3 still has a group, an empty one.
        if (row.id() < 1 || row.id() > LAST_UNLISTED_ACTIVITY) list.push_back(row);
    }
    return groups;
}

DERIVED_TABLE(activityById) {
    return indexBy(activity(), &activityRow::id);
}

DERIVED_TABLE(activitytable3) {
    return sortedBy(activity(), &activityRow::sort_id);
}

DERIVED_TABLE(activityShowTabs) {
    return sortedBy(filterRowsByAgent(activityShow(), &activityShowRow::agent_name), &activityShowRow::uuid);
}

DERIVED_TABLE(activityplay2) {
    std::vector<std::vector<activityplayRow>> entries;
    for (auto row : sortedBy(activityplay(), &activityplayRow::sortIndex)) {
        // An entry takes the place of its earliest row: names A, B, A in `sortIndex` order give A
        // with two rows, then B. Reading `rows[0]` needs every entry filled, which holds because a
        // new one receives its row in the same statement.
        const auto entry =
            std::ranges::find(entries, row.actName(), [](const auto& rows) { return rows[0].actName(); });
        (entry == entries.end() ? entries.emplace_back() : *entry).push_back(row);
    }
    return entries;
}

DERIVED_TABLE(welfare2) {
    return indexBy(welfare(), &welfareRow::welfareType, &welfareRow::rewardID);
}

DERIVED_TABLE(checkinIds) {
    // The set drops repeated ids and puts them in ascending order.
    const auto ids = setOf(checkinVO(), &checkinVORow::id);
    return {ids.begin(), ids.end()};
}

}  // namespace gameconfig
