/*
 * Prepares items, suits, recycle categories and choice boxes for lookup. Box rows are reshaped
 * from numbered columns into item lists, and the recycle rows serve both the per-class lists and
 * the latest opening day.
 */
#include "config/derived/Items.h"

#include "config/Builders.h"
#include "tables/box2.h"

namespace gameconfig {

DERIVED_TABLE(shopItem) {
    return rowsOf(itemVO());
}

DERIVED_TABLE(suitConfig) {
    return indexBy(suitVO(), &suitVORow::suitId, &suitVORow::needNum);
}

DERIVED_TABLE(equipRecycleShowByCareer) {
    return groupBy(equipRecycleShow(), &equipRecycleShowRow::career);
}

// Tests for the class before reading, so a class without rows, say 4, gets the list of class 1.
const std::vector<equipRecycleShowRow>& equipRecycleShowFor(int64_t career) {
    constexpr int64_t FIRST_CLASS = 1;
    const auto& byCareer = equipRecycleShowByCareer();
    return byCareer[byCareer.contains(career) ? career : FIRST_CLASS];
}

// The result is 0 if the table has no rows or no positive day.
DERIVED_TABLE(maxRecyleLimitDay) {
    int64_t latest = 0;
    for (auto row : equipRecycleShow()) latest = std::max(latest, row.openday());
    return latest;
}

DERIVED_TABLE(boxChoices) {
    config::Index<int64_t, std::vector<config::Item>> boxes;
    for (auto row : box2()) {
        // Rows with the same `boxId` add to one list, and a box whose slots are all blank keeps an
        // empty list.
        auto& choices = boxes.slot(row.boxId());
        for (int n = 1; n <= box2Row::goodsColumns; ++n)
            if (row.goods(n) > 0) choices.push_back({row.goods(n), row.num(n), row.bind()});
    }
    return boxes;
}

}  // namespace gameconfig
