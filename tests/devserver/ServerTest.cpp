#include "devserver/core/Server.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/Clock.h"
#include "base/Log.h"
#include "config/codes/RoleConstants.h"
#include "config/messages/MessageCatalog.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/MapCopy.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Peers.h"
#include "devserver/domains/Roles.h"
#include "platform/Files.h"
#include "platform/MessageDispatcher.h"
#include "proto/chat.pb.h"
#include "proto/exam.pb.h"
#include "proto/map.pb.h"
#include "proto/system.pb.h"
#include "support/Sandbox.h"
#include "support/Waiting.h"

namespace serverTest {

namespace {

using namespace devserver;
using Beat = moxproto::m_system_heartbeat_tos;
using BeatReply = moxproto::m_system_heartbeat_toc;

TEST(Devserver, SpeaksTheSocketProtocol) {
    Server server;
    MessageDispatcher& client = MessageDispatcher::getInstance();
    int replies = 0;
    client.handlers.message = [&](const Frame&) { ++replies; };
    client.handlers.netState = [&](int) {
        client.sendMessageToServer(std::string(Session::HELLO_BYTES, '\0') + MessageCatalog::frame(Beat()));
    };
    client.startNetWork("127.0.0.1", server.port());
    EXPECT_TRUE(drainUntil([&] {
        server.poll();
        return replies == 2;
    }));
}

TEST(Devserver, ServesAFloodingConnectionOnlyItsShareOfEachPoll) {
    Server server;
    MessageDispatcher& client = MessageDispatcher::getInstance();
    int replies = 0;
    client.handlers.message = [&](const Frame&) { ++replies; };
    constexpr int BEATS = 100'000;
    client.handlers.netState = [&](int) {
        std::string flood(Session::HELLO_BYTES, '\0');
        for (int i = 0; i < BEATS; ++i) flood += MessageCatalog::frame(Beat());
        client.sendMessageToServer(flood);
    };
    client.startNetWork("127.0.0.1", server.port());
    ASSERT_TRUE(drainUntil([&] {
        server.poll();
        return replies > 0;
    }));
    const int afterFirst = replies;
    // What has arrived of the flood waits for the next polls; it is neither served at once nor lost.
    drainUntil([] { return false; }, 0.3);
    EXPECT_LE(replies - afterFirst, 2 * Server::MOST_FRAMES_PER_POLL);
    EXPECT_TRUE(drainUntil(
        [&] {
            server.poll();
            return replies == BEATS + 1;
        },
        60));
}

TEST(Devserver, APlayerComesBackAsItWasSaved) {
    Player player;
    player.name = "霜原";
    player.counters["entries"] = 3;
    player.saved<BeatReply>("a/b").set_server_time(7);
    const auto loaded = Player::parse(player.serialize());
    EXPECT_EQ(loaded->name, "霜原");
    EXPECT_EQ(loaded->counters["entries"], 3);
    EXPECT_EQ(loaded->saved<BeatReply>("a/b").server_time(), 7);
}

/// Roles of both sexes raised by the developer's commands, with a guild and a partner, then the server restarts.
TEST(Devserver, RolesComeBackWithTheirStateAndTiesAfterTheServerRestarts) {
    const ServerOptions options{.dataFolder = scratchFolder()};
    std::vector<std::pair<int64_t, std::string>> made;
    {
        Server earlier(options);
        for (const auto& [account, name, sex] : {std::tuple{"she", "寒梅", SEX_FEMALE}, {"he", "孤松", SEX_MALE}}) {
            Player& player = earlier.domain<Accounts>().create(account, {name, 2, sex});
            LocalPeer peer(earlier);
            peer.play(player);
            for (const char* line : {"//level=300", "//t4_grade=8", "//recharge=200", "//guild", "//partner"}) {
                moxproto::m_chat_in_channel_tos chat;
                chat.set_channel_type(1);
                chat.set_msg(line);
                peer.send(chat);
            }
            made.emplace_back(player.id, name);
        }
    }  // the window's end: the server stops with both roles still in the world
    Server later(options);
    for (const auto& [id, name] : made) {
        SCOPED_TRACE(name);
        Player* player = later.findPlayer(id);
        ASSERT_TRUE(player);
        EXPECT_EQ(player->name, name);
        EXPECT_EQ(Roles::of(*player).attr().level(), 300);
        EXPECT_EQ(Roles::of(*player).attr().grade(), 8);
        EXPECT_EQ(player->counters[Payments::RECHARGED_MONEY], 200);
        EXPECT_EQ(later.domain<Peers>().guildOf(*player).size(), 1 + Peers::GUILD_MEMBERS);
        Player* partner = later.domain<Peers>().partnerOf(*player);
        ASSERT_TRUE(partner);
        EXPECT_EQ(later.domain<Peers>().partnerOf(*partner), player);
    }
}

TEST(Devserver, ARoleFileWrittenHalfIsKeptAsideAndItsIdIsNotGivenAgain) {
    const ServerOptions options{.dataFolder = scratchFolder()};
    const auto roles = options.dataFolder / "roles";
    {
        Server earlier(options);
        earlier.domain<Accounts>().create("one", {"听雪"});
        earlier.domain<Accounts>().create("two", {"听雨"});
    }
    const std::string whole = files::read(roles / "100002.json").value();
    ASSERT_TRUE(files::write(roles / "100002.json", whole.substr(0, whole.size() / 2)));

    ExpectedFailures failures;
    Server later(options);
    EXPECT_TRUE(failures.mention("100002.json"));
    EXPECT_TRUE(later.findPlayerByAccount("one"));
    EXPECT_FALSE(later.findPlayerByAccount("two"));
    EXPECT_EQ(later.domain<Accounts>().create("three", {"听风"}).id, 100003);
    EXPECT_EQ(files::read(roles / "100002.json.unreadable"), whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(std::filesystem::exists(roles / "100002.json"));
}

TEST(Devserver, ADailyCountStartsAgainAtMidnightInUtcPlus8AndAWeeklyOneOnMonday) {
    Server server;
    Player& player = server.domain<Accounts>().create("counter", {"数数"});
    const Calendar& calendar = server.calendar();
    Clock::advance(calendar.tomorrow() - calendar.now() - 1);  // 23:59:59 on a Wednesday
    player.daily("claims") = 2;
    player.weekly("buys") = 3;
    const auto loaded = Player::parse(player.serialize());
    loaded->clock = &calendar;
    EXPECT_EQ(loaded->daily("claims"), 2);
    Clock::advance(1);
    EXPECT_EQ(calendar.secondsOfDay(), 0);
    EXPECT_EQ(loaded->daily("claims"), 0);
    EXPECT_EQ(player.daily("claims"), 0);
    EXPECT_EQ(player.weekly("buys"), 3);
    Clock::advance(4 * Calendar::SECONDS_A_DAY);
    EXPECT_EQ(calendar.weekday(), 1);
    EXPECT_EQ(player.weekly("buys"), 0);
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
    const Case cases[] = {
        {1, 7, 1, 1, 1}, {7, 7, 1, 7, 1}, {8, 7, 2, 1, 8}, {15, 7, 3, 1, 15},  // weeks from the opening day
        {3, 1, 3, 1, 3},                                                       // a cycle of one day is today
        {4, 3, 2, 1, 4}, {6, 3, 2, 3, 4},
    };
    for (const Case& each : cases) {
        calendar.setServerDay(each.serverDay);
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
    ASSERT_TRUE(std::filesystem::remove(stateFile)) << "as a folder of a server that kept no state of its own";
    {
        Server loaded(options);
        EXPECT_FALSE(loaded.calendar().mergeDay());
        EXPECT_NE(loaded.findPlayerByAccount("老玩家"), nullptr);
        Player& player = *loaded.findPlayerByAccount("老玩家");
        loaded.calendar().setServerDay(12);
        EXPECT_EQ(loaded.domain<GameMaster>().run(player, "merge on"), "");
    }
    Server merged(options);
    EXPECT_EQ(merged.calendar().mergeDay(), 12) << "a day of the server's life, as the opening day is given";
    EXPECT_FALSE(merged.calendar().isMerged()) << "today is the tenth day again, before the merge";

    ASSERT_TRUE(files::write(stateFile, R"({"merge_day": -4})"));
    const ExpectedFailures absurd;
    Server refused(options);
    EXPECT_FALSE(refused.calendar().mergeDay());
    EXPECT_TRUE(absurd.mention("merge on day -4"));
}

TEST(Devserver, ScriptRulesFollowTheRequestsFieldsAndTheRolesMarks) {
    Server server;
    server.scripts().add("test", R"(
        rule { when { m_system_heartbeat_tos { time: 5 } } unless: "done" set: "done"
               send { m_system_heartbeat_toc { server_time: $now+60 } } }
        rule { when { m_system_heartbeat_tos {} } if: "done"
               send { m_system_heartbeat_toc { server_time: 1 } } then { m_system_heartbeat_tos {} } })");
    LocalPeer peer(server);
    peer.take<BeatReply>();
    Player player;
    player.session = &peer.session();
    const auto answersTo = [&](int64_t time) {
        Beat request;
        request.set_time(time);
        server.scripts().answer(player, request);
        std::vector<int64_t> times;
        for (const BeatReply& reply : peer.take<BeatReply>()) times.push_back(reply.server_time());
        return times;
    };
    EXPECT_THAT(answersTo(4), testing::IsEmpty());
    EXPECT_THAT(answersTo(5), testing::ElementsAre(TEST_START_TIME + 60));
    EXPECT_THAT(answersTo(5), testing::ElementsAre(1, TEST_START_TIME));
}

TEST(Devserver, ARequestThatNothingAnswersIsLoggedAndReported) {
    Server server;
    LocalPeer peer(server);
    std::vector<std::string> unanswered, logged;
    const Subscription hearing =
        server.unanswered.subscribe([&](const std::string& name) { unanswered.push_back(name); });
    Log::open();
    Log::redirect([&](std::string_view line) { logged.emplace_back(line); });
    peer.send(Beat());
    peer.send(moxproto::m_hero_fb_panel_tos());
    Log::redirect({});
    EXPECT_THAT(unanswered, testing::ElementsAre("m_hero_fb_panel_tos"));
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("no answer to m_hero_fb_panel_tos")));
}

TEST(Devserver, ARoleHearsNothingOfTheWorldUntilItsClientEntersTheMap) {
    Server server;
    LocalPeer waiting(server), walker(server);
    Player& veteran = server.domain<Accounts>().veteran();
    Player& other = server.domain<Accounts>().create("walker", {"路人甲"});
    waiting.take<BeatReply>();  // the greeting of every connection
    server.logIn(waiting.session(), veteran);
    server.logIn(walker.session(), other);
    const moxproto::p_role_pos place = Roles::of(veteran).pos();
    server.enterGame(other);
    server.domain<Maps>().moveTo(other, place.map_id(), devserver::cellOf(place.pos()));
    moxproto::m_chat_in_channel_tos chat;
    chat.set_channel_type(1);
    chat.set_msg("有人吗");
    walker.send(chat);
    server.poll();
    EXPECT_THAT(walker.take<moxproto::m_chat_in_channel_toc>(), testing::Not(testing::IsEmpty()));
    EXPECT_THAT(waiting.session().outbox, testing::IsEmpty());

    waiting.send(moxproto::m_map_enter_tos());
    const auto entries = waiting.take<moxproto::m_map_enter_toc>();
    ASSERT_THAT(entries, testing::SizeIs(1));
    EXPECT_THAT(entries[0].contents().roles(),
                testing::Contains(testing::Property(&moxproto::p_map_role::role_id, other.id)));
}

TEST(Devserver, EveryShippedScriptFitsTheSchemaHearsOnlyToldNewsAndEndsEachCycleOnItsLastSecond) {
    Server server;
    server.scripts().checkAll();
    server.scripts().checkEnds();
    server.calendar().setMergeDay(1);
    server.scripts().checkEnds();
    server.scripts().add("wrong", "\nrule { send { m_no_such_toc {} } }");
    EXPECT_THAT([&] { server.scripts().checkAll(); },
                testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("wrong:2")));

    // A news that nobody tells would never be heard: its name is refused as the scripts are read.
    for (const char* unheard : {R"(rule { on: "days" send { m_example_info_toc {} } })",
                                R"(state { request { m_example_info_tos {} } after: "day" after: "Recharge" })"}) {
        server.scripts().add("wrong", unheard);
        EXPECT_THAT([&] { server.scripts().checkAll(); },
                    testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("wrong: no news is named")))
            << unheard;
    }
    server.scripts().add("wrong", R"(rule { on: "monthcard" send { m_example_info_toc {} } })");
    EXPECT_NO_THROW(server.scripts().checkAll());
}

}  // namespace

}  // namespace serverTest
