/*
 * Builds the opening-day activity lists for one server day and keeps them in a singleton that the
 * accessors read. A reload finishes a whole new set before assigning it over the old one, so the
 * four lists describe the same day and channel. References to the lists survive a reload;
 * references to their contents do not.
 */
#include "config/derived/OpenServerLists.h"

#include <array>

#include "base/Singleton.h"
#include "config/Builders.h"

namespace gameconfig {

namespace {

using Entry = openServerActivityRow;

constexpr std::array<int64_t, 8> ADVANCEMENT_TYPES = {2, 3, 4, 18, 19, 20, 21, 27};

struct Lists {
    config::Groups<int64_t, Entry> entries;
    config::Index<int64_t, int64_t> startDay;
    config::Index<int64_t, int64_t> endDay;
    config::Index<int64_t, int64_t> startId;
};

struct CurrentLists : Singleton<CurrentLists> {
    Lists lists;
};

Lists& current() {
    return CurrentLists::getInstance().lists;
}

Lists buildLists(int64_t serverDay) {
    const auto rows = filterRowsByAgent(openServerActivity(), &Entry::agent, config::agentName());
    Lists lists;
    lists.entries = groupBy(sortedBy(rows, &Entry::id), [](Entry row) { return openServerGroupOf(row.type()); });
    for (auto& [group, entries] : lists.entries) {
        // The two bounds may come from different entries: days 1 to 3 and 5 to 7 give 1 and 7,
        // though nothing runs on day 4.
        lists.startDay.put(group, std::ranges::min(entries, {}, &Entry::startDay).startDay());
        lists.endDay.put(group, std::ranges::max(entries, {}, &Entry::endDay).endDay());
        // Ids still ascend here, so the first match has the smallest id, and the reversal below
        // must stay after this search. With ids 11, 12 and 13, of which 12 and 13 run, startId
        // gets 11.
        const auto firstRunning = std::ranges::find_if(
            entries, [&](Entry row) { return row.startDay() <= serverDay && serverDay <= row.endDay(); });
        if (firstRunning != entries.end()) lists.startId.put(group, firstRunning->id() - 1);
        if (group == OPEN_SERVER_ADVANCEMENT_GROUP) std::ranges::reverse(entries);
    }
    return lists;
}

}  // namespace

int64_t openServerGroupOf(int64_t activityType) {
    return std::ranges::count(ADVANCEMENT_TYPES, activityType) > 0 ? OPEN_SERVER_ADVANCEMENT_GROUP : activityType;
}

const config::Groups<int64_t, Entry>& openServerAct() {
    return current().entries;
}

const config::Index<int64_t, int64_t>& openserver_startDay() {
    return current().startDay;
}

const config::Index<int64_t, int64_t>& openserver_endDay() {
    return current().endDay;
}

const config::Index<int64_t, int64_t>& openServerStartId() {
    return current().startId;
}

void reloadOpenServerConfig(int64_t serverDay) {
    current() = buildLists(serverDay);
}

}  // namespace gameconfig
