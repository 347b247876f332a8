/*
 * Drives the server's activity calendar through the developer's text commands and checks what the
 * game client makes of it: which activities it holds as running or stopped, which prompts it shows
 * and what the activity hall lists. A command moves the clock or changes a rule, then the world is
 * advanced until the client has heard of the result. Start and end events of the calendar, and a
 * second client joining over a socket, are checked as well. Later steps of a test build on the
 * clock and the rules left by earlier ones.
 */
#include <fmt/format.h>

#include "devserver/domains/Accounts.h"
#include "devserver/domains/ActivityCalendar.h"
#include "devserver/domains/GameMaster.h"
#include "features/crossServer/CrossHubTabs.h"
#include "features/instances/runtime/BossController.h"
#include "proto/activity.pb.h"
#include "runtime/state/DataGlobal.h"
#include "support/Sandbox.h"
#include "support/SocketPeer.h"
#include "support/WorldTest.h"
#include "tables/activity.h"

namespace activityCalendarTest {

using testing::Contains;
using testing::Not;

namespace {

constexpr int64_t MELEE = 57, FLAG_BATTLE = 70, MERGED_BOSS = 69;

class ActivityCalendar : public WorldTest {
protected:
    // Returns the server's answer: empty when the command was accepted, otherwise the reason for
    // the refusal.
    std::string command(const std::string& line) { return domain<devserver::GameMaster>().run(player(), line); }
    static bool running(int64_t contest) { return BossController::isActivityOpenedById(contest); }
    // True just for an activity the client was told has stopped. One it never heard of is neither
    // running nor stopped, so this is a stronger check than the negation of running.
    static bool stopped(int64_t contest) {
        const auto found = dataGlobal().actlist_list.find(contest);
        return found != dataGlobal().actlist_list.end() && found->second == ACTIVITY_STATE_STOPPED;
    }
};

TEST_F(ActivityCalendar, TheWorldStartsAtATimeOfDayThatNoWindowOfTheTableCovers) {
    const auto& calendar = server().calendar();
    const int weekday = calendar.weekday(), second = calendar.secondsOfDay();
    int windows = 0;
    for (const auto& row : gameconfig::activity()) {
        const int from = row.startTime().secondsOfDay(), to = row.endTime().secondsOfDay();
        if (to <= from) continue;  // open all day to its own entry
        ++windows;
        const auto days = row.openDay();
        // An activity counts for today if its days are all 0, if it lists no days (all_of is true
        // for an empty list), or if it names the weekday.
        const bool today = std::ranges::all_of(days, [](int64_t day) { return day == 0; }) ||
                           std::ranges::find(days, weekday) != days.end();
        // The window includes its first second and excludes its last: one that ends exactly at the
        // start time does not cover it.
        EXPECT_FALSE(today && second >= from && second < to)
            << row.id() << " " << row.actName() << " runs at the world's start";
    }
    // Guards the loop itself: if most rows were skipped above, it would pass without having
    // checked much.
    EXPECT_GT(windows, 30);
    // The client heard of nothing, and nothing asks the role to go anywhere.
    settle();
    EXPECT_THAT(dataGlobal().actlist_list, testing::IsEmpty());
    EXPECT_FALSE(shows("取 消"));
    // What tests rely on of the day stays: a Wednesday, the world's server day, whose midnight is the client's.
    EXPECT_EQ(weekday, 3);
    EXPECT_EQ(calendar.serverDay(), gallery::LocalWorld::SERVER_DAY);
    EXPECT_EQ(calendar.tomorrow(), TEST_START_TIME + 12 * 3600);
}

TEST_F(ActivityCalendar, AMergedServersActivityRunsInItsWindowOnlyWhileTheServerIsMerged) {
    EXPECT_EQ(command("time 19:10"), "");
    // A fixed wait is used because the check is that nothing happens; there is no change to wait
    // for.
    advance(2);
    EXPECT_FALSE(running(MERGED_BOSS)) << "a server that has not merged";

    EXPECT_EQ(command("merge on"), "");
    ASSERT_TRUE(advanceUntil([] { return running(MERGED_BOSS); }, 2));
    // The clock is still inside the window, so it is the end of the merge that stops the activity,
    // not the hour.
    EXPECT_EQ(command("merge off"), "");
    ASSERT_TRUE(advanceUntil([] { return stopped(MERGED_BOSS); }, 2));
}

TEST_F(ActivityCalendar, AContestStartsAndStopsOnItsWeekAndAsTheDeveloperSays) {
    settle();
    for (int64_t contest : {MELEE, FLAG_BATTLE}) EXPECT_FALSE(running(contest)) << contest;

    // The arguments are the activity, its weekdays, and the hours from and to. No time command is
    // needed first, because the world's own starting time lies within these hours.
    EXPECT_EQ(command("contest 57 3 09:00 09:30"), "");
    ASSERT_TRUE(advanceUntil([] { return running(MELEE); }, 2));
    // The end of the window is exclusive: at exactly 09:30 the contest is already over.
    EXPECT_EQ(command("time 09:30"), "");
    ASSERT_TRUE(advanceUntil([] { return stopped(MELEE); }, 2));
    // On another weekday the same hours do not count.
    EXPECT_EQ(command("contest 57 1|2|4 09:00 10:00"), "");
    advance(1);
    EXPECT_TRUE(stopped(MELEE));

    // Switched by hand, the contest runs and stops without regard to its weekdays and hours.
    EXPECT_EQ(command("contest 70 on"), "");
    ASSERT_TRUE(advanceUntil([] { return running(FLAG_BATTLE); }, 2));
    EXPECT_EQ(command("contest 70 off"), "");
    ASSERT_TRUE(advanceUntil([] { return stopped(FLAG_BATTLE); }, 2));

    struct Refused {
        const char* line;
        const char* reason;
    };
    // A refused command must name its own reason: an unknown activity, an end before the start, a
    // weekday beyond 7, or an hour beyond the day.
    for (const Refused& refused :
         {Refused{"contest 99 on", "没有这个限时活动"}, Refused{"contest 57 3 12:30 12:00", "结束时间须晚于开始时间"},
          Refused{"contest 57 8 12:00 12:30", "星期无效"}, Refused{"contest 57 0 25:00 26:00", "时间无效"}}) {
        EXPECT_EQ(command(refused.line), refused.reason) << refused.line;
    }
}

TEST_F(ActivityCalendar, EveryActivityOfTheTableRunsByItsWindowAndTheHallLeadsIn) {
    constexpr int64_t DOUBLE_EXPERIENCE = 1, QUIZ = 37, PHANTOM_SPACE = 38, GUILD_BOSS = 18, TEMPLE_EVENING = 74,
                      FACTION_BOSS = 79, FACTION_WAR = 80, DRAGON_SATURDAY = 84, DRAGON = 85, EVERYONE_IDLE = 47,
                      LAST_DOUBLE_EXPERIENCE = 3;
    // Through a Wednesday: what runs at each time, and what has ended or does not run that day.
    const struct {
        const char* time;
        std::vector<int64_t> runs;
        std::vector<int64_t> not_;
    } day[] = {
        {"12:00", {DOUBLE_EXPERIENCE}, {QUIZ}},
        {"12:40", {DOUBLE_EXPERIENCE, QUIZ}, {}},
        {"13:10", {PHANTOM_SPACE}, {DOUBLE_EXPERIENCE, QUIZ}},
        {"20:05", {GUILD_BOSS, TEMPLE_EVENING, FACTION_BOSS, DRAGON}, {PHANTOM_SPACE, FACTION_WAR, DRAGON_SATURDAY}},
        {"20:30", {FACTION_BOSS}, {GUILD_BOSS, TEMPLE_EVENING, DRAGON}},
        {"23:10", {EVERYONE_IDLE}, {FACTION_BOSS, LAST_DOUBLE_EXPERIENCE}},
    };
    for (const auto& at : day) {
        EXPECT_EQ(command(std::string("time ") + at.time), "");
        // Waits for the whole picture at once, since starts and ends may reach the client at
        // different moments. The two loops below then repeat the check one activity at a time, so
        // that a failure names the id.
        EXPECT_TRUE(advanceUntil(
            [&] { return std::ranges::all_of(at.runs, running) && std::ranges::none_of(at.not_, running); }, 2))
            << at.time;
        for (int64_t id : at.runs) EXPECT_TRUE(running(id)) << at.time << " " << id;
        for (int64_t id : at.not_) EXPECT_FALSE(running(id)) << at.time << " " << id;
        // Each start that concerns the role asks it to go there; set them aside.
        while (find("取 消")) tap("取 消");
    }

    // Started once for its window: the double experience's noon prompt came once, and so does the next one's.
    EXPECT_EQ(command("time 18:00"), "");
    ASSERT_TRUE(advanceUntil([] { return running(2); }, 2));
    EXPECT_TRUE(shows("双倍挂机于18:00-19:00开启，进入地图，开启战斗！"))
        << "the evening's double experience asks the role there";
    while (find("取 消")) tap("取 消");
    // With the prompt dismissed and the activity still running, two more seconds must not bring it
    // back: a start is announced once, not for as long as the window lasts.
    advance(2);
    EXPECT_FALSE(shows("取 消"));

    // The hall's rows follow, and an entry leads on to the way there.
    const auto rowOf = [](std::string_view name) -> Node* {
        // Climbs from the text to the nearest ancestor that has both the enter button and the
        // check mark, which is the whole row. The result is null when the name is not shown or no
        // such ancestor exists, so callers must check it before use.
        for (Node* node = find(name); node; node = node->getParent())
            if (node->findByName("enter") && node->findByName("check")) return node;
        return nullptr;
    };
    EXPECT_EQ(command("time 20:05"), "");
    ASSERT_TRUE(advanceUntil([] { return running(GUILD_BOSS) && running(FACTION_BOSS); }, 2));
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
    // Safe to dereference because the loop above has asserted that this row exists.
    tap(*rowOf("帮派BOSS")->findByName("enter"));
    settle();
    EXPECT_THAT(panels(), Contains("ActivityDetailView"));
    EXPECT_TRUE(shows("传  送")) << "the guild boss's entry leads on to its way there";
    closePanel(EventType::OPEN_CLOSE_ACTIVITY_DETAIL_VIEW);
    closePanel(EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW);
    // The hall is made anew on each opening, with what runs then.
    EXPECT_EQ(command("time 21:00"), "");
    // Waits for the client to hear of the end before opening the hall, which would otherwise be
    // built while the boss still counted as running.
    ASSERT_TRUE(advanceUntil([] { return stopped(FACTION_BOSS); }, 2));
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW);
    settle();
    EXPECT_THAT(texts(*rowOf("阵营BOSS")), Contains("未开启"));
}

/// The invasion's way there from the hall ends by the NPC who speaks of the invasion, not of another activity.
TEST_F(ActivityCalendar, TheInvasionsTransferReachesTheInvasionsOwnNpc) {
    constexpr int64_t INVASION = 54;
    EXPECT_EQ(command("time 10:05"), "");
    ASSERT_TRUE(advanceUntil([] { return running(INVASION); }, 2));
    while (find("取 消")) tap("取 消");
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW);
    settle();
    // The text found first may sit deep inside the row, so the climb goes on until an ancestor has
    // the enter button. It ends with null if the hall does not list the invasion.
    Node* row = find("魔兽入侵");
    while (row && !row->findByName("enter")) row = row->getParent();
    ASSERT_NE(row, nullptr);
    tap(*row->findByName("enter"));
    settle();
    tap("传  送");
    // The role has to be moved before the NPC can speak, hence the longer wait.
    ASSERT_TRUE(advanceUntil([] { return shows("魔兽入侵使者"); }, 5)) << "the transfer opens the NPC's talk";
    EXPECT_TRUE(shows("每五分钟便有一批首领来袭")) << "its words tell of the invasion";
    EXPECT_THAT(panels(), Not(Contains("JinJieBossView"))) << "no other activity's panel opens";
}

TEST_F(ActivityCalendar, AnActivitysOwnRuleHearsItsStartAndEnd) {
    std::vector<std::string> heard;
    auto& calendar = domain<devserver::ActivityCalendar>();
    // Both callbacks write into one list by reference, so the order between starts and ends is
    // kept as well as the ids.
    const auto startHeard = calendar.started.subscribe([&](int64_t id) { heard.push_back(fmt::format("+{}", id)); });
    const auto endHeard = calendar.ended.subscribe([&](int64_t id) { heard.push_back(fmt::format("-{}", id)); });
    EXPECT_EQ(command("time 12:00"), "");
    advance(1);
    EXPECT_EQ(command("time 12:40"), "");
    advance(1);
    EXPECT_EQ(command("time 13:10"), "");
    advance(1);
    // The jump to 13:10 ends activities 1 and 37 and starts 38 in one go; the ends are reported
    // before the start.
    EXPECT_THAT(heard, testing::ElementsAre("+1", "+37", "-1", "-37", "+38"));
}

TEST_F(ActivityCalendar, AClientEnteringTheWorldHearsWhatRuns) {
    // The contest starts before the second client connects, so that client cannot have received
    // the original announcement. What it hears must have been sent because it entered the world.
    EXPECT_EQ(command("contest 70 on"), "");
    ASSERT_TRUE(advanceUntil([] { return running(FLAG_BATTLE); }, 2));
    SocketPeer peer(server().port());
    joinWorld(peer, domain<devserver::Accounts>().create("other", {"路人甲"}));
    settle();
    peer.poll();
    const auto heard = peer.take<moxproto::m_activity_start_toc>();
    // Exactly one message, since no window of the table covers the starting time and the contest
    // switched on by hand is all that runs.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.front().id(), FLAG_BATTLE);
}

TEST_F(ActivityCalendar, TheFlagBattlesPageTellsItsWeek) {
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = static_cast<int>(CrossHubTab::CROSS_GVG)});
    settle();
    // The weekdays and hours shown are those in force without any contest command having been
    // given.
    EXPECT_TRUE(shows("活动时间：每周 三、六，21:00:00-21:30:00"));
}

}  // namespace

}  // namespace activityCalendarTest
