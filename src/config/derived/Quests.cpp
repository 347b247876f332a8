/*
 * Groups three tables by one column each, since several rows may share a quest, phase or list
 * number.
 */
#include "config/derived/Quests.h"

#include "config/Builders.h"

namespace gameconfig {

DERIVED_TABLE(mission_tips2) {
    return groupBy(mission_tips(), &mission_tipsRow::id);
}

DERIVED_TABLE(newplaysConfig) {
    return groupBy(newplays(), &newplaysRow::saytype);
}

DERIVED_TABLE(guideVOByType) {
    return groupBy(guideVO(), &guideVORow::type);
}

}  // namespace gameconfig
