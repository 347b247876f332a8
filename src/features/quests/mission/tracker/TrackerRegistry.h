#pragma once

#include <map>

#include "base/Singleton.h"
#include "features/quests/mission/tracker/TrackerEntries.h"

/// Where features put their lines into the quest tracker, from their `init`. They raise MISSION_LIST_UPDATE when one
/// changes.
///     trackerRegistry().activities[TrackerRegistry::ONLINE_GIFTS] = [](auto row) { return getOnlineDesc(row, 3); };
class TrackerRegistry : public Singleton<TrackerRegistry> {
public:
    /// `activitySort.type`. A type that is not named here counts as ACTIVITY.
    enum RowType { ACTIVITY = 0, SEVEN_DAYS, ONLINE_GIFTS, WORSHIP, GUILD_FIGHT, GUILD_ESCORT, TREASURE_HUNT };

    /// All lines in their order: open quests with the offers behind the main one, activities, waiting quests.
    std::vector<TrackerEntry> resortAllMission() const;
    std::vector<TrackerEntry> activityEntries() const;

    /// By ENTRY_TYPE_REDBAG, ENTRY_TYPE_VIP_UP and ENTRY_TYPE_GOLD_OFFER.
    std::map<int, std::function<MaybeEntry()>> offers;
    std::map<RowType, std::function<MaybeEntry(gameconfig::activitySortRow)>> activities;

private:
    std::vector<TrackerEntry> offerEntries(std::initializer_list<int> order) const;
};

inline TrackerRegistry& trackerRegistry() {
    return TrackerRegistry::getInstance();
}
