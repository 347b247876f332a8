/*
 * Indexes, groups and sorts the tables behind the opening, recycling and merge events, so that
 * rows can be found by type or item. Only the activity texts are filtered by channel.
 */
#include "config/derived/ServerOpening.h"

#include "config/Builders.h"

namespace gameconfig {

DERIVED_TABLE(openServerActivityDesc2) {
    return indexBy(filterRowsByAgent(openServerActivityDesc(), &openServerActivityDescRow::agent),
                   &openServerActivityDescRow::type, &openServerActivityDescRow::id);
}

DERIVED_TABLE(openServerActivityRule2) {
    return indexBy(openServerActivityRule(), &openServerActivityRuleRow::type);
}

DERIVED_TABLE(openServerGiftVO2) {
    // Sorting has to come before grouping, as each group takes its rows in the order they arrive.
    return groupBy(sortedBy(openServerGiftVO(), &openServerGiftVORow::id), &openServerGiftVORow::giftType);
}

DERIVED_TABLE(openServerPackageVO2) {
    // A packageId of 0 marks the row of opening times, which must not appear among the packages.
    const auto packages = rowsWhere(openServerPackageVO(), [](auto row) { return row.packageId() != 0; });
    return sortedBy(packages, &openServerPackageVORow::order, std::greater());
}

DERIVED_TABLE(open_recycle_single2) {
    return indexBy(open_recycle_single(), &open_recycle_singleRow::item_id);
}

DERIVED_TABLE(open_recycle_forever2) {
    return indexBy(open_recycle_forever(), &open_recycle_foreverRow::item_id);
}

DERIVED_TABLE(open_recycle_forever3) {
    config::Index<int64_t, int64_t> categories;
    for (auto row : open_recycle_forever()) categories.put(row.item_id(), row.recycle_type());
    return categories;
}

DERIVED_TABLE(mergeServerGiftVO_type) {
    return groupBy(mergeServerGiftVO(), &mergeServerGiftVORow::activityType);
}

}  // namespace gameconfig
