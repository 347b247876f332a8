/*
 * Builds the tracker's lines anew on each call, from the sorted quests and from the hooks that
 * features have put into the two maps. A hook that returns nothing adds no line. Quests are walked
 * once and split into open and waiting ones, and the other lines are set around them.
 */
#include "features/quests/mission/tracker/TrackerRegistry.h"

#include "features/quests/mission/MissionModel.h"
#include "features/quests/mission/links/FollowTitles.h"
#include "game/role/RoleModel.h"
#include "runtime/Hook.h"
#include "runtime/state/DataGlobal.h"

std::vector<TrackerEntry> TrackerRegistry::offerEntries(std::initializer_list<int> order) const {
    std::vector<TrackerEntry> entries;
    // In this state neither offers nor activities are shown, which leaves the quests alone.
    if (dataGlobal().isShenHeFu()) return entries;
    for (const int type : order)
        if (auto entry = callHook(valueOr(offers, type))) entries.push_back(std::move(*entry));
    return entries;
}

std::vector<TrackerEntry> TrackerRegistry::activityEntries() const {
    std::vector<TrackerEntry> entries;
    if (dataGlobal().isShenHeFu()) return entries;
    for (const auto row : gameconfig::activitySort()) {
        // The range check keeps the cast inside the enum: 3 becomes WORSHIP, while 7 or a negative
        // type falls back to ACTIVITY.
        const RowType type = row.type() > ACTIVITY && row.type() <= TREASURE_HUNT ? RowType(row.type()) : ACTIVITY;
        if (row.level() > myRole().level() || type == GUILD_FIGHT) continue;
        if (auto entry = callHook(valueOr(activities, type), row)) entries.push_back(std::move(*entry));
    }
    return entries;
}

std::vector<TrackerEntry> TrackerRegistry::resortAllMission() const {
    std::vector<TrackerEntry> lines, waiting;
    const auto append = [&lines](const std::vector<TrackerEntry>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
    };
    bool hasMain = false;
    for (const MissionPtr& mission : missionModel().getMissionSortArr()) {
        const bool waits = isOpenDayLimit(*mission) || mission->status() == MissionConstant::STATUS_CANNOT_ACCEPT;
        (waits ? waiting : lines).push_back(*mission);
        // A main quest that waits does not count, so the offers then go to the top instead of
        // behind it.
        if (waits || mission->type != MissionConstant::MISSION_TYPE_MAIN) continue;
        hasMain = true;
        append(offerEntries({MissionConstant::ENTRY_TYPE_REDBAG, MissionConstant::ENTRY_TYPE_VIP_UP,
                             MissionConstant::ENTRY_TYPE_GOLD_OFFER}));
    }
    // The exchange makes the offers the new list and hands back the old one to be appended: quests
    // A, B with offers R, G become R, G, A, B.
    if (!hasMain)
        append(std::exchange(lines,
                             offerEntries({MissionConstant::ENTRY_TYPE_REDBAG, MissionConstant::ENTRY_TYPE_GOLD_OFFER,
                                           MissionConstant::ENTRY_TYPE_VIP_UP})));
    append(activityEntries());
    append(waiting);
    return lines;
}
