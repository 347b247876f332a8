/*
 * Indexes and groups the achievement, retrieval, level and market rows, and keeps the level
 * notices in three orders. The order by grade is built on the order by id; the others start from
 * raw rows.
 */
#include "config/derived/Core.h"

#include "base/Containers.h"
#include "config/Builders.h"

namespace gameconfig {

DERIVED_TABLE(achievementConfig) {
    return groupBy(achievement(), &achievementRow::classifyID);
}

DERIVED_TABLE(retrieve2) {
    return indexBy(retrieve(), &retrieveRow::type);
}

DERIVED_TABLE(levelAttrByCategory) {
    return groupBy(levelAttr(), &levelAttrRow::category);
}

DERIVED_TABLE(newLevelNotice3) {
    return sortedBy(levelNotice3(), &levelNotice3Row::id);
}

DERIVED_TABLE(newLevelNotice3ByDay) {
    return sortedBy(levelNotice3(), &levelNotice3Row::open_days, std::greater());
}

DERIVED_TABLE(newLevelNotice3ByGrade) {
    // Starting from the list sorted by id keeps notices of equal grade in id order.
    return sortedBy(newLevelNotice3(), &levelNotice3Row::open_grade);
}

DERIVED_TABLE(market2) {
    return groupBy(market(), &marketRow::titleName);
}

DERIVED_TABLE(marketName) {
    std::vector<std::string> names;
    for (auto row : market()) {
        // A linear search keeps the order of first appearance, which a set would lose: B, A, B
        // gives B, A.
        if (!contains(names, row.titleName())) names.push_back(row.titleName());
    }
    return names;
}

}  // namespace gameconfig
