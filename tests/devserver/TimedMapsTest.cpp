#include <fmt/format.h>

#include <span>

#include "config/WorldConstants.h"
#include "config/derived/Activities.h"
#include "config/derived/Bosses.h"
#include "devserver/domains/ActivityCalendar.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/TimedMaps.h"
#include "gallery/Screen.h"
#include "proto/activity.send.h"
#include "proto/cross_server.send.h"
#include "proto/map.send.h"
#include "proto/world_boss_fb.send.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/MonstersAsTheyStand.h"
#include "support/WorldTest.h"
#include "tables/activity.h"
#include "tables/mapServerVO.h"
#include "ui/windows/PanelOpener.h"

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
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "guild"), "") << "the guild contest lets in its guilds";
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

/// What a map that shows its result there shows when its window ends: the result's panel and a text of it.
struct ResultShown {
    const char* row;
    const char* panel;
    const char* text;
};
constexpr ResultShown RESULTS[] = {
    {"跨服大乱斗", "CrossFightRankView", "大 乱斗 排 行榜"},
    {"跨服帮派战", "CrossGVGRankView", "跨 服 帮 派 排 行"},
    {"跨服阵营战", "CsFactionWarResultView", "个人排名："},
};

TEST_F(TimedMaps, AMapThatShowsItsResultKeepsItsPlayersTillTheyLeaveAndOpensEachWindowAnew) {
    const int64_t home = gameGlobal().map.mapId;
    auto& master = domain<devserver::GameMaster>();
    ASSERT_EQ(master.run(player(), "guild"), "") << "the flag battle wants a guild";
    for (const Row& row : devserver::TimedMaps::rows()) {
        if (row.atEnd != AtEnd::STAY_FOR_RESULT) continue;
        SCOPED_TRACE(row.name);
        const auto* result = std::ranges::find(RESULTS, std::string_view(row.name), &ResultShown::row);
        ASSERT_NE(result, std::end(RESULTS)) << "what the map shows of its result is named here";
        const int64_t map = row.maps().front();
        const auto week = devserver::ActivityCalendar::weekOf(row.activities.front());
        ASSERT_TRUE(week);
        const auto nextWindow = [&] {
            ASSERT_EQ(master.run(player(), fmt::format("day {}", server().calendar().serverDay() + 1)), "");
            setClockTo(*week, week->from + 60);
        };

        setClockTo(*week, week->from + 60);
        askIn(row, map);
        ASSERT_TRUE(advanceUntilOn(map, 5));
        setClockTo(*week, week->to);
        EXPECT_TRUE(advanceUntil([&] { return isOpen(result->panel) && shows(result->text); }, 3)) << "its result";
        EXPECT_TRUE(showsTimeLeft(0)) << "its own count-down has ended";
        advance(5);
        EXPECT_EQ(gameGlobal().map.mapId, map) << "the role stays with its result";

        // Staying on into the map's next window, the role goes back as the window opens, and whoever comes in then
        // finds a new contest with its whole time to run.
        nextWindow();
        EXPECT_TRUE(advanceUntilOn(home, 5)) << "the role that stayed goes back as the next window opens";
        closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
        PanelManager::clearView();
        askIn(row, map);
        ASSERT_TRUE(advanceUntilOn(map, 5));
        EXPECT_TRUE(advanceUntil([&] { return showsTimeLeft(week->to - week->from - 60); }, 3))
            << "the next window's contest counts down from its start";

        // After the result, the main screen's leave button takes the role out.
        setClockTo(*week, week->to);
        ASSERT_TRUE(advanceUntil([&] { return isOpen(result->panel); }, 3));
        if (find("确定")) tap("确定");
        PanelManager::clearView();
        tap("leaveBtn");
        tap("confirm");
        EXPECT_TRUE(advanceUntilOn(home, 5)) << "the leave button";
        PanelManager::clearView();
    }
}

// A world boss map's bosses are placed once a window: a copy that closed behind the last role and opens again within
// the window has them as they stood, with their ids, cells and hit points, and the next window places them anew.
TEST_F(TimedMaps, AWorldBossMapOpenedAgainWithinItsWindowHasItsBossesAsTheyStoodAndTheNextWindowPlacesThemAnew) {
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "guild"), "") << "the guild contest lets in its guilds";
    const int64_t home = gameGlobal().map.mapId;
    auto& maps = domain<devserver::Maps>();
    const Row* row = nullptr;
    // Of the world-boss table's kinds, those of the world bosses.
    constexpr int64_t WORLD_BOSS_KINDS[] = {1, 5};
    for (const Row& each : devserver::TimedMaps::rows()) {
        const auto* boss = gameconfig::worldBossByMapId().find(each.maps().front());
        if (!row && boss && std::ranges::count(WORLD_BOSS_KINDS, boss->type()) > 0) row = &each;
    }
    ASSERT_TRUE(row);
    const int64_t map = row->maps().front();
    const auto week = devserver::ActivityCalendar::weekOf(row->activities.front());
    ASSERT_TRUE(week);
    const auto enter = [&] {
        askIn(*row, map);
        EXPECT_TRUE(advanceUntilOn(map, 5));
        settle();
        return maps.copyOf(player());
    };
    const auto leave = [&] {
        maps.moveTo(player(), home);
        EXPECT_TRUE(advanceUntilOn(home, 5));
        settle();
        EXPECT_TRUE(advanceUntil([&] { return isClosed(map); }, 5)) << "the copy has closed";
    };
    setClockTo(*week, week->from + 60);
    devserver::MapCopy* copy = enter();
    ASSERT_TRUE(copy);
    std::vector<int64_t> bosses;
    for (auto& [id, monster] : copy->monsters) {
        bosses.push_back(monster.typeid_());
        monster.set_hp(monster.max_hp() / 2);
    }
    ASSERT_FALSE(bosses.empty());
    const auto standing = [&bosses](const devserver::MapCopy& on) {
        MonstersByIds all;
        for (const int64_t typeId : bosses) all.merge(standingOn(on, {typeId}));
        return all;
    };
    const MonstersByIds before = standing(*copy);

    leave();
    copy = enter();
    ASSERT_TRUE(copy);
    EXPECT_EQ(standing(*copy), before) << "within the window";

    leave();
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), fmt::format("day {}", server().calendar().serverDay() + 1)),
              "");
    setClockTo(*week, week->from + 60);
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    copy = enter();
    ASSERT_TRUE(copy);
    const MonstersByIds next = standing(*copy);
    EXPECT_EQ(next.size(), before.size()) << "the next window";
    for (const auto& [id, boss] : next) {
        EXPECT_FALSE(before.contains(id)) << boss;
        EXPECT_EQ(boss.hp, copy->monsters.at(id).max_hp()) << boss;
    }
}

/// A role that was on a timed map when its connection went and comes back after the map's window has closed is back
/// where it came from, for every row: the map no longer takes anyone.
TEST_F(TimedMaps, ARoleThatComesBackAfterItsMapsWindowIsBackWhereItCameFrom) {
    const int64_t home = gameGlobal().map.mapId;
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "guild"), "");
    for (const Row& row : devserver::TimedMaps::rows()) {
        SCOPED_TRACE(row.name);
        const int64_t map = row.maps().front();
        const auto week = devserver::ActivityCalendar::weekOf(row.activities.front());
        ASSERT_TRUE(week);
        setClockTo(*week, week->from + 60);
        askIn(row, map);
        ASSERT_TRUE(advanceUntilOn(map, 5));

        server().dropConnections();
        ASSERT_TRUE(advanceUntil([] { return screen::findTappable("重连"); }, 10));
        setClockTo(*week, week->to + 120);
        tap("重连");
        ASSERT_TRUE(advanceUntil([] { return gameGlobal().alreadyEnterGame; }, 10));
        EXPECT_TRUE(advanceUntilOn(home, 5)) << "back from a closed map";
        closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
        PanelManager::clearView();
    }
}

}  // namespace

}  // namespace timedMapsTest
