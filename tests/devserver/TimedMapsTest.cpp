#include <fmt/format.h>

#include <span>

#include "config/WorldConstants.h"
#include "config/derived/Activities.h"
#include "config/derived/Bosses.h"
#include "devserver/domains/ActivityCalendar.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/TimedMaps.h"
#include "proto/activity.send.h"
#include "proto/cross_server.send.h"
#include "proto/map.send.h"
#include "proto/world_boss_fb.send.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"
#include "tables/activity.h"
#include "tables/mapServerVO.h"

namespace timedMapsTest {

namespace {

using Row = devserver::TimedMaps::Row;
using AtEnd = devserver::TimedMaps::AtEnd;

class TimedMaps : public WorldTest {
protected:
    /// Moves the server's clock on to the first day of the week from today on, and to that second of it.
    void setClockTo(const devserver::ActivityCalendar::Week& week, int second) {
        const auto& calendar = server().calendar();
        if (!week.days.empty()) {
            int ahead = 0;
            while (std::ranges::find(week.days, (calendar.weekday() - 1 + ahead) % 7 + 1) == week.days.end()) ++ahead;
            if (ahead > 0)
                ASSERT_EQ(
                    domain<devserver::GameMaster>().run(player(), fmt::format("day {}", calendar.serverDay() + ahead)),
                    "");
        }
        setClock(fmt::format("{:02}:{:02}", second / 3600, second / 60 % 60));
    }

    /// Asks the way in as the map's own panel does.
    static void askIn(const Row& row, int64_t map) {
        if (gameconfig::worldBossByMapId().contains(map)) return send::m_world_boss_fb_enter_tos(map);
        if (gameconfig::mapServerVO().at(map).is_copy() == MAP_KIND_CROSS_SERVER)
            return send::m_cross_server_enter_tos(map, 0);
        send::m_activity_join_tos(row.activities.front());
    }

    /// The map's own messages show that much time left, give or take the few seconds since.
    static bool showsTimeLeft(int64_t seconds) {
        for (const std::string& text : texts()) {
            for (int64_t left = seconds; left >= seconds - 5; --left) {
                const std::string shown = fmt::format("{:02}:{:02}", left / 60, left % 60);
                if (!text.ends_with(shown)) continue;
                const size_t before = text.size() - shown.size();
                if (before == 0 || text[before - 1] < '0' || text[before - 1] > '9') return true;
            }
        }
        return false;
    }

    /// The entry is refused with the text of its error, and the role stays where it is.
    void expectRefused(const Row& row, int64_t map, const char* when) {
        const int64_t home = gameGlobal().map.mapId;
        ASSERT_TRUE(advanceUntil([] { return toasts().empty(); }, 5)) << "the toast before has gone";
        askIn(row, map);
        ASSERT_TRUE(advanceUntil([] { return !toasts().empty(); }, 5)) << row.name << " " << when;
        EXPECT_EQ(toasts().back(), "活动尚未开启") << row.name << " " << when;
        // Nor does a transfer take the role there.
        ASSERT_TRUE(advanceUntil([] { return toasts().empty(); }, 5));
        send::m_map_transfer_tos(map, 0, 0, 0, 0);
        ASSERT_TRUE(advanceUntil([] { return !toasts().empty(); }, 5)) << row.name << " " << when;
        EXPECT_EQ(toasts().back(), "活动尚未开启") << row.name << " " << when << ", by a transfer";
        EXPECT_EQ(gameGlobal().map.mapId, home) << row.name << " " << when;
    }
};

TEST_F(TimedMaps, EveryTimedMapLetsRolesInOnlyInItsWindowCountsToItsEndAndClosesAsItsRowSays) {
    const int64_t home = gameGlobal().map.mapId;
    for (const Row& row : devserver::TimedMaps::rows()) {
        const int64_t map = row.maps().front();
        const auto week = devserver::ActivityCalendar::weekOf(row.activities.front());
        ASSERT_TRUE(week) << row.name;
        EXPECT_EQ(domain<devserver::TimedMaps>().rowOf(map), &row) << row.name;

        setClockTo(*week, week->from - 120);
        expectRefused(row, map, "before");

        setClockTo(*week, week->from + 60);
        askIn(row, map);
        ASSERT_TRUE(advanceUntilOn(map, 5)) << row.name;
        EXPECT_TRUE(advanceUntil([&] { return showsTimeLeft(week->to - week->from - 60); }, 3))
            << row.name << " counts down to its window's end";

        setClockTo(*week, week->to);
        if (row.atEnd == AtEnd::SEND_HOME) {
            EXPECT_TRUE(advanceUntilOn(home, 5)) << row.name << " sends the role home at its end";
        } else {
            advance(3);
            EXPECT_EQ(gameGlobal().map.mapId, map) << row.name << " leaves the role with its result";
            send::m_cross_server_quit_tos(map);
            ASSERT_TRUE(advanceUntilOn(home, 5)) << row.name;
        }
        expectRefused(row, map, "after");
        PanelManager::clearView();

        // Each other activity of the row opens the map in its own window.
        for (const int64_t other : std::span(row.activities).subspan(1)) {
            const auto window = devserver::ActivityCalendar::weekOf(other);
            ASSERT_TRUE(window) << row.name << " " << other;
            setClockTo(*window, window->from + 60);
            askIn(row, map);
            EXPECT_TRUE(advanceUntilOn(map, 5)) << row.name << " " << other;
            world().goTo(home);
            PanelManager::clearView();
        }
    }
}

}  // namespace

}  // namespace timedMapsTest
