#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "devserver/core/Domain.h"

namespace devserver {

/// The maps that are open only while an activity of the calendar runs, one row each: its maps and its activity's rows
/// of the activity table, whose windows the calendar keeps. From this one table every such map takes the three
/// things it must not forget: entry only while its window runs (refused with "活动尚未开启"), the end of its time (the
/// window's end, which its own messages count down to) and, at that end, everyone on it sent back where they came from,
/// unless the map shows its result there: then its players leave by themselves, and those still there when its next
/// window opens are sent back then. A role that comes back into the game on such a map outside its windows is back
/// where it came from. What a map does within its time stays its own rule's.
class TimedMaps : public Domain {
public:
    enum class AtEnd { SEND_HOME, STAY_FOR_RESULT };

    struct Row {
        /// As a refusal's log line and the tests call it.
        const char* name;
        /// Its maps, read from the tables where there are several.
        std::vector<int64_t> (*maps)();
        /// Its rows of the activity table: any of them open it.
        std::vector<int64_t> activities;
        AtEnd atEnd = AtEnd::SEND_HOME;
    };

    static const std::vector<Row>& rows();
    /// Null for a map that keeps no window.
    const Row* rowOf(int64_t mapId) const;

    /// The activity that holds the map open now; none for a timed map outside its windows or for any other map.
    std::optional<int64_t> runningActivity(int64_t mapId) const;
    /// 0 where the role may go: a map that keeps no window, or one in its window or held open by another rule; else
    /// the error code to refuse with.
    int refusal(int64_t mapId) const;
    /// When the map's time ends, in seconds since 1970: the end of the window that runs, and of one of the row that
    /// begins as it ends, or, outside every window (a test that puts the role there), the length of its first window
    /// from now. 0 for a map that keeps no window.
    int64_t endOf(int64_t mapId) const;

    /// Another timed rule that holds some of these maps open too, as a festival boss's slot holds its map: while it
    /// answers with a time (seconds since 1970), the map lets roles in and, outside its row's windows, its time ends
    /// then. The rule calls `released` as its hold ends.
    using Hold = std::function<std::optional<int64_t>(int64_t mapId)>;
    void holdOpenToo(Hold hold);
    /// Everyone on the map goes back as a rule's hold on it ends, unless its row or another rule still holds it open.
    void released(int64_t mapId);

private:
    void init() override;
    void opened(int64_t activity);
    void closed(int64_t activity);
    void sendBackFrom(const Row& row);
    /// Until when another rule holds the map open now, the latest of them; none while none does.
    std::optional<int64_t> heldUntil(int64_t mapId) const;

    /// The rows by map, read from the tables as the server starts.
    std::map<int64_t, const Row*> byMap_;
    /// The rows whose windows run.
    std::set<const Row*> open_;
    std::vector<Hold> holds_;
};

}  // namespace devserver
