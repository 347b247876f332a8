/*
 * Drives the server's activity calendar through game-master lines and watches what the client
 * learns of it. A line sets the clock, gives a contest new days and hours, or turns it on or off;
 * an empty answer means it was accepted, other text is the reason for refusing it. The client
 * hears of a change some time after the command, so the tests wait for its state to turn before
 * they check further. The hall, a second client that joins late and the flag battle's page are
 * checked against the same calendar.
 */
#include "devserver/domains/Accounts.h"
#include "devserver/domains/GameMaster.h"
#include "features/crossServer/CrossHubTabs.h"
#include "features/instances/runtime/BossController.h"
#include "proto/activity.pb.h"
#include "runtime/state/DataGlobal.h"
#include "support/SocketPeer.h"
#include "support/WorldTest.h"

namespace contestCalendarTest {

using testing::Contains;
using testing::Not;

namespace {

constexpr int64_t MELEE = 57, FLAG_BATTLE = 70;

class ContestCalendar : public WorldTest {
protected:
    std::string command(const std::string& line) { return domain<devserver::GameMaster>().run(player(), line); }
    static bool running(int64_t contest) { return BossController::isActivityOpenedById(contest); }
    // An activity that the client has not heard of is missing from the list and does not count as
    // stopped. This tells a contest that ended from one that did not start.
    static bool stopped(int64_t contest) {
        const auto found = dataGlobal().actlist_list.find(contest);
        return found != dataGlobal().actlist_list.end() && found->second == ACTIVITY_STATE_STOPPED;
    }
};

TEST_F(ContestCalendar, AContestStartsAndStopsOnItsWeekAndAsTheDeveloperSays) {
    // Wednesday noon: nothing of the table's week runs.
    settle();
    for (int64_t contest : {MELEE, FLAG_BATTLE}) EXPECT_FALSE(running(contest)) << contest;

    // The fields are the id, the weekday, the start and the end. Day 3 is Wednesday, so at noon
    // the contest is already inside its window.
    EXPECT_EQ(command("contest 57 3 12:00 12:30"), "");
    ASSERT_TRUE(advanceUntil([] { return running(MELEE); }, 2));
    // Moving the clock to the end of the window is enough to stop the contest; no separate command
    // is needed.
    EXPECT_EQ(command("time 12:30"), "");
    ASSERT_TRUE(advanceUntil([] { return stopped(MELEE); }, 2));
    // On another weekday the same hours do not count.
    EXPECT_EQ(command("contest 57 1|2|4 12:00 13:00"), "");
    // Nothing is expected to change here, so there is no state to wait for: time simply passes and
    // the contest must still be stopped.
    advance(1);
    EXPECT_TRUE(stopped(MELEE));

    // Turning it on works outside the contest's own hours, which begin at 21:00 while the clock
    // stands at about 12:30.
    EXPECT_EQ(command("contest 70 on"), "");
    ASSERT_TRUE(advanceUntil([] { return running(FLAG_BATTLE); }, 2));
    EXPECT_EQ(command("contest 70 off"), "");
    ASSERT_TRUE(advanceUntil([] { return stopped(FLAG_BATTLE); }, 2));

    struct Refused {
        const char* line;
        const char* reason;
    };
    // One line for each reason: an unknown id, an end before the start, a weekday past 7 and an
    // hour past 24. The last line gives weekday 0, yet the answer names the time.
    for (const Refused& refused :
         {Refused{"contest 99 on", "没有这个跨服赛事"}, Refused{"contest 57 3 12:30 12:00", "结束时间须晚于开始时间"},
          Refused{"contest 57 8 12:00 12:30", "星期无效"}, Refused{"contest 57 0 25:00 26:00", "时间无效"}}) {
        EXPECT_EQ(command(refused.line), refused.reason) << refused.line;
    }
}

TEST_F(ContestCalendar, EveryActivityOfTheTableRunsByItsWindowAndTheHallLeadsIn) {
    constexpr int64_t GUILD_BOSS = 18, FACTION_BOSS = 79;
    // The hall's row of an activity, by its name: the cell that holds its button.
    const auto rowOf = [](std::string_view name) -> Node* {
        // Climbs from the name to the nearest ancestor that holds both nodes. The result is null
        // when the name is not shown or no such ancestor exists.
        for (Node* node = find(name); node; node = node->getParent())
            if (node->findByName("enter") && node->findByName("check")) return node;
        return nullptr;
    };
    // At 20:05 both windows are open: the guild boss runs until 20:30 and the faction boss until
    // 21:00.
    EXPECT_EQ(command("time 20:05"), "");
    ASSERT_TRUE(advanceUntil([] { return running(GUILD_BOSS) && running(FACTION_BOSS); }, 2));
    // Each start prompts the role; set them aside.
    while (find("取 消")) tap("取 消");
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW);
    settle();
    for (const char* name : {"帮派BOSS", "阵营BOSS"}) {
        Node* row = rowOf(name);
        ASSERT_NE(row, nullptr) << name;
        const Texts shown = texts(*row);
        EXPECT_THAT(shown, Not(Contains("未开启"))) << name;
        EXPECT_THAT(shown, Contains("进 入")) << name;
    }
    tap(*rowOf("帮派BOSS")->findByName("enter"));
    settle();
    EXPECT_THAT(panels(), Contains("ActivityDetailView"));
    EXPECT_TRUE(shows("传  送")) << "the guild boss's entry leads on to its way there";
    closePanel(EventType::OPEN_CLOSE_ACTIVITY_DETAIL_VIEW);

    // Past the guild boss's half-hour only the faction boss runs; past nine neither does, once each.
    EXPECT_EQ(command("time 20:30"), "");
    ASSERT_TRUE(advanceUntil([] { return stopped(GUILD_BOSS); }, 2));
    EXPECT_TRUE(running(FACTION_BOSS));
    EXPECT_EQ(command("time 21:00"), "");
    ASSERT_TRUE(advanceUntil([] { return stopped(FACTION_BOSS); }, 2));
}

TEST_F(ContestCalendar, AClientEnteringTheWorldHearsWhatRuns) {
    EXPECT_EQ(command("contest 70 on"), "");
    // The start must be over before the second client joins, so that what it hears comes from
    // entering and not from the start itself.
    ASSERT_TRUE(advanceUntil([] { return running(FLAG_BATTLE); }, 2));
    SocketPeer peer(server().port());
    joinWorld(peer, domain<devserver::Accounts>().create("other", {"路人甲"}));
    settle();
    peer.poll();
    const auto heard = peer.take<moxproto::m_activity_start_toc>();
    // Only the contest turned on by the command runs at this hour, so exactly one message is due.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.front().id(), FLAG_BATTLE);
}

TEST_F(ContestCalendar, TheFlagBattlesPageTellsItsWeek) {
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = static_cast<int>(CrossHubTab::CROSS_GVG)});
    settle();
    EXPECT_TRUE(shows("活动时间：每周 三、六，21:00:00-21:30:00"));
}

}  // namespace

}  // namespace contestCalendarTest
