/*
 * Files the fashion stages under several keys and sorts the pictorial cards into groups. Fashion
 * and stone lookups with a single key reduce many stages to one row, while the nested ones keep
 * the stages apart.
 */
#include "config/derived/Collections.h"

#include "config/Builders.h"

namespace gameconfig {

DERIVED_TABLE(fashions_activateByType) {
    config::Index<int64_t, config::NestedIndex<int64_t, int64_t, fashions_activateRow>> index;
    for (auto row : fashions_activate()) index.slot(row.type()).slot(row.fashions()).put(row.activate(), row);
    return index;
}

DERIVED_TABLE(fashions_activate2) {
    return indexBy(fashions_activate(), &fashions_activateRow::fashions, &fashions_activateRow::activate);
}

DERIVED_TABLE(fashions_activate3) {
    return indexBy(fashions_activate(), &fashions_activateRow::fashions);
}

DERIVED_TABLE(fashions_stone) {
    return indexBy(fashions_activate(), &fashions_activateRow::stone);
}

DERIVED_TABLE(fashion_customByFashion) {
    return indexBy(fashion_custom(), &fashion_customRow::fashion_id);
}

DERIVED_TABLE(pictorial_boss2) {
    return indexBy(pictorial_boss(), &pictorial_bossRow::pictorial_id);
}

DERIVED_TABLE(pictorial_boss3) {
    config::Index<int64_t, config::Groups<int64_t, pictorial_bossRow>> cards;
    // One set serves all groups, so a card is listed once overall and not once per group.
    std::set<int64_t> listed;
    for (auto row : pictorial_boss()) {
        auto& list = cards.slot(row.bosstype()).slot(row.color());
        // Only the first row of a card inserts its number. If card 7 comes first under colour 2
        // and again under colour 3, it stays under 2; the slot for 3 exists by then and may be
        // empty.
        if (listed.insert(row.pictorial_id()).second) list.push_back(row);
    }
    return cards;
}

}  // namespace gameconfig
