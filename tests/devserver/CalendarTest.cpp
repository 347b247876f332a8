/*
 * Moves the local server's clock about and checks what hangs on it: a player's daily and weekly
 * counts, cycles of days, and the day of a merge. The clock goes forward by seconds, or to a
 * server day, directly or through the game master's commands. Nothing resets a count: it is read
 * for the period that the calendar stands in, so moving the clock is enough. Server days start at
 * 1 on the opening day and turn at midnight.
 */
#include "devserver/core/Calendar.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "base/Clock.h"
#include "devserver/core/Player.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/GameMaster.h"
#include "platform/Files.h"
#include "support/Sandbox.h"

namespace calendarTest {

namespace {

using namespace devserver;

TEST(Devserver, ADailyCountStartsAgainAtMidnightInUtcPlus8AndAWeeklyOneOnMonday) {
    Server server;
    Player& player = server.domain<Accounts>().create("counter", {"数数"});
    const Calendar& calendar = server.calendar();
    // One second short of midnight, so that the advance by 1 below lands exactly on the new day.
    Clock::advance(calendar.tomorrow() - calendar.now() - 1);  // 23:59:59 on a Wednesday
    player.daily("claims") = 2;
    player.weekly("buys") = 3;
    const auto loaded = Player::parse(player.serialize());
    // Counts are looked up by a calendar's day, so the parsed player is tied to this one before
    // the first read.
    loaded->clock = &calendar;
    EXPECT_EQ(loaded->daily("claims"), 2);
    Clock::advance(1);
    EXPECT_EQ(calendar.secondsOfDay(), 0);
    EXPECT_EQ(loaded->daily("claims"), 0);
    EXPECT_EQ(player.daily("claims"), 0);
    EXPECT_EQ(player.weekly("buys"), 3);
    // Thursday 00:00 and four days make Monday 00:00, the first second of a new week.
    Clock::advance(4 * Calendar::SECONDS_A_DAY);
    EXPECT_EQ(calendar.weekday(), 1);
    EXPECT_EQ(player.weekly("buys"), 0);
}

TEST(Devserver, EachDaysAndWeeksCountIsKeptApartSoAClockMovedBackFindsItsCountsAgain) {
    Server server{{.openingDay = 1}};
    Player& player = server.domain<Accounts>().create("counter", {"数数"});
    GameMaster& master = server.domain<GameMaster>();
    player.daily("claims") = 1;
    player.weekly("buys") = 2;
    // Days 1 and 9 are eight days apart, so they fall in different weeks whatever weekday the
    // server opened on.
    ASSERT_EQ(master.run(player, "day 9"), "");
    EXPECT_EQ(player.daily("claims"), 0);
    EXPECT_EQ(player.weekly("buys"), 0);
    player.daily("claims") = 3;
    ASSERT_EQ(master.run(player, "day 1"), "");
    EXPECT_EQ(player.daily("claims"), 1);
    EXPECT_EQ(player.weekly("buys"), 2);
    // Nothing was counted on day 2, so it reads 0 and not the 1 of the day before.
    ASSERT_EQ(master.run(player, "day 2"), "");
    EXPECT_EQ(player.daily("claims"), 0);

    const auto loaded = Player::parse(player.serialize());
    loaded->clock = &server.calendar();
    // The command moves the calendar that both players read. The 3 and the 1 show that the saved
    // text carries the counts of both days.
    ASSERT_EQ(master.run(player, "day 9"), "");
    EXPECT_EQ(loaded->daily("claims"), 3);
    ASSERT_EQ(master.run(player, "day 1"), "");
    EXPECT_EQ(loaded->daily("claims"), 1);
}

TEST(Devserver, ARoleFileThatKeptOnlyEachCountsLatestPeriodLoadsThatCount) {
    Server server;
    Player& player = server.domain<Accounts>().create("counter", {"数数"});
    auto json = nlohmann::json::parse(player.serialize());
    // Here a name maps to a pair of period and count. The pair of "old" is yesterday's, so its 5
    // has to read as 0 today.
    json["periodic"] = {{"claims", {server.calendar().today(), 2}}, {"old", {server.calendar().today() - 1, 5}}};
    const auto loaded = Player::parse(json.dump());
    loaded->clock = &server.calendar();
    EXPECT_EQ(loaded->daily("claims"), 2);
    EXPECT_EQ(loaded->daily("old"), 0);
}

TEST(Devserver, AnEventOfCyclesOfSomeDaysKnowsItsDayItsBoundsAndItsTimeLeftOnEveryServerDay) {
    Server server{{.openingDay = 1}};
    Calendar& calendar = server.calendar();
    const int64_t opened = calendar.openedTime();
    constexpr int64_t DAY = Calendar::SECONDS_A_DAY;
    struct Case {
        int serverDay;
        int64_t days;
        int64_t number;
        int day;
        int64_t firstDay;  // of the cycle, as a server day
    };
    // Day d in cycles of n has the number (d - 1) / n + 1 and the day (d - 1) % n + 1. Day 6 in
    // threes: 5 / 3 + 1 = 2 and 5 % 3 + 1 = 3, in the cycle begun on day 4.
    const Case cases[] = {
        {1, 7, 1, 1, 1}, {7, 7, 1, 7, 1}, {8, 7, 2, 1, 8}, {15, 7, 3, 1, 15},  // weeks from the opening day
        {3, 1, 3, 1, 3},                                                       // a cycle of one day is today
        {4, 3, 2, 1, 4}, {6, 3, 2, 3, 4},
    };
    for (const Case& each : cases) {
        calendar.setServerDay(each.serverDay);
        // Away from midnight, so that bounds reckoned from the present moment would show. Day 6 in
        // threes has 15 hours less a second left, 53999.
        calendar.setTimeOfDay(9 * 3600);
        const Calendar::Cycle cycle = calendar.cycle(each.days);
        SCOPED_TRACE(fmt::format("day {} in cycles of {}", each.serverDay, each.days));
        EXPECT_EQ(cycle.number, each.number);
        EXPECT_EQ(cycle.day, each.day);
        EXPECT_EQ(cycle.start, opened + (each.firstDay - 1) * DAY);
        EXPECT_EQ(cycle.end, cycle.start + each.days * DAY - 1);
        EXPECT_EQ(cycle.left, cycle.end - calendar.now()) << "a count-down to its last second";
    }
    // From a later midnight, such as a merge's; a day before it lies in the cycle before the first.
    calendar.setServerDay(10);
    const Calendar::Cycle merged = calendar.cycleFrom(opened + 8 * DAY + 3600, 4);
    EXPECT_EQ(merged.number, 1);
    EXPECT_EQ(merged.day, 2);
    EXPECT_EQ(merged.start, opened + 8 * DAY) << "a cycle begins at midnight";
    // The origin is the midnight of day 11, one day ahead. Minus one day has to round down into
    // cycle 0; plain integer division would round towards zero and give cycle 1.
    const Calendar::Cycle before = calendar.cycleFrom(opened + 10 * DAY, 4);
    EXPECT_EQ(before.number, 0);
    EXPECT_EQ(before.day, 4);
    EXPECT_EQ(before.end, opened + 10 * DAY - 1);
}

TEST(Devserver, AMergesDaysCountFromItsMidnightAndAClockMovedBackBeforeItFindsNoMerge) {
    Server server{{.openingDay = 10}};
    Calendar& calendar = server.calendar();
    constexpr int64_t DAY = Calendar::SECONDS_A_DAY;
    const int64_t opened = calendar.openedTime();
    EXPECT_FALSE(calendar.isMerged());
    EXPECT_EQ(calendar.countedFrom(), opened);

    calendar.setMergeDay(10);
    calendar.setServerDay(13);
    // Both ends count: days 10, 11, 12 and 13.
    EXPECT_EQ(calendar.daysSinceMerge(), 4);
    const Calendar::Cycle firstDays = calendar.cycleSinceMerge(4);
    EXPECT_EQ(firstDays.number, 1);
    EXPECT_EQ(firstDays.start, opened + 9 * DAY);
    EXPECT_EQ(firstDays.end, opened + 13 * DAY - 1);
    EXPECT_EQ(calendar.countedFrom(), firstDays.start) << "the clients count a merged server's days from its merge";
    calendar.setServerDay(14);
    EXPECT_EQ(calendar.cycleSinceMerge(4).number, 2) << "the merge's first days are over";

    calendar.setServerDay(9);
    EXPECT_FALSE(calendar.isMerged());
    EXPECT_EQ(calendar.daysSinceMerge(), 0);
    EXPECT_EQ(calendar.countedFrom(), opened);
}

TEST(Devserver, AMergesDayIsKeptInTheServersStateAndAFolderSavedBeforeItLoadsUnmerged) {
    const ServerOptions options{.dataFolder = scratchFolder(), .openingDay = 10};
    const auto stateFile = options.dataFolder / "server.json";
    {
        Server older(options);
        older.domain<Accounts>().create("老玩家", {"旧档"});
    }
    // The removal gives false when there is no file, so this also proves that the first server
    // wrote one.
    ASSERT_TRUE(std::filesystem::remove(stateFile)) << "as a folder of a server that kept no state of its own";
    {
        Server loaded(options);
        EXPECT_FALSE(loaded.calendar().mergeDay());
        EXPECT_NE(loaded.findPlayerByAccount("老玩家"), nullptr);
        Player& player = *loaded.findPlayerByAccount("老玩家");
        // The command takes the current day as the merge's, so the day is moved first.
        loaded.calendar().setServerDay(12);
        EXPECT_EQ(loaded.domain<GameMaster>().run(player, "merge on"), "");
    }
    Server merged(options);
    EXPECT_EQ(merged.calendar().mergeDay(), 12) << "a day of the server's life, as the opening day is given";
    EXPECT_FALSE(merged.calendar().isMerged()) << "today is the tenth day again, before the merge";

    ASSERT_TRUE(files::write(stateFile, R"({"merge_day": -4})"));
    // Made before the server, to be in place when the state file is read.
    const ExpectedFailures absurd;
    Server refused(options);
    EXPECT_FALSE(refused.calendar().mergeDay());
    EXPECT_TRUE(absurd.mention("merge on day -4"));
}

}  // namespace

}  // namespace calendarTest
