/*
 * Exercises the server as a whole: over a real socket, through peers inside the process, and
 * across a stop and a new start on the same data folder. Server and client share the test's
 * thread, so nothing is served until the server is polled, and the socket tests do that inside
 * their waiting condition. Every new connection is greeted with one heartbeat reply, which tests
 * either count or take away before they look at answers. Saved roles are read when a server is
 * constructed, so files are prepared, and failures expected, before that.
 */
#include "devserver/core/Server.h"

#include <gmock/gmock.h>

#include "base/Log.h"
#include "config/codes/RoleConstants.h"
#include "config/messages/MessageCatalog.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Accounts.h"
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
    // The handlers are in place before the connection starts, or its first events would be missed.
    // The client opens with a run of zero bytes of the hello's length, and the first frame follows
    // directly in the same send.
    client.handlers.netState = [&](int) {
        client.sendMessageToServer(std::string(Session::HELLO_BYTES, '\0') + MessageCatalog::frame(Beat()));
    };
    client.startNetWork("127.0.0.1", server.port());
    EXPECT_TRUE(drainUntil([&] {
        server.poll();
        // One reply is the greeting, the other answers the heartbeat.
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
        // All frames go out in one send, so far more is waiting than one poll may serve.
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
            // One reply for each heartbeat and one for the greeting: a single lost frame would
            // keep this from ever being true.
            return replies == BEATS + 1;
        },
        60));
}

TEST(Devserver, APlayerComesBackAsItWasSaved) {
    Player player;
    player.name = "霜原";
    player.counters["entries"] = 3;
    // A stored message is found by its type together with its key, so the reading side has to ask
    // with the same two.
    player.saved<BeatReply>("a/b").set_server_time(7);
    const auto loaded = Player::parse(player.serialize());
    EXPECT_EQ(loaded->name, "霜原");
    EXPECT_EQ(loaded->counters["entries"], 3);
    EXPECT_EQ(loaded->saved<BeatReply>("a/b").server_time(), 7);
}

/// Roles of both sexes raised by the developer's commands, with a guild and a partner, then the server restarts.
TEST(Devserver, RolesComeBackWithTheirStateAndTiesAfterTheServerRestarts) {
    // Both servers get the same folder, which is all that passes from one to the other.
    const ServerOptions options{.dataFolder = scratchFolder()};
    std::vector<std::pair<int64_t, std::string>> made;
    {
        Server earlier(options);
        // The first element settles the tuple's type, and the second, a bare brace list, is
        // converted to it.
        for (const auto& [account, name, sex] : {std::tuple{"she", "寒梅", SEX_FEMALE}, {"he", "孤松", SEX_MALE}}) {
            Player& player = earlier.domain<Accounts>().create(account, {name, 2, sex});
            LocalPeer peer(earlier);
            peer.play(player);
            // The commands travel as ordinary chat lines, so they take the same way as a line
            // typed by a player.
            for (const char* line : {"//level=300", "//t4_grade=8", "//recharge=200", "//guild", "//partner"}) {
                moxproto::m_chat_in_channel_tos chat;
                chat.set_channel_type(1);
                chat.set_msg(line);
                peer.send(chat);
            }
            // Copied out because the role belongs to the earlier server and is gone with it.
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
        // The role counts as a member of its own guild, hence the one added.
        EXPECT_EQ(later.domain<Peers>().guildOf(*player).size(), 1 + Peers::GUILD_MEMBERS);
        Player* partner = later.domain<Peers>().partnerOf(*player);
        ASSERT_TRUE(partner);
        // The tie has to hold from both ends, and lead to the very same object and not to a second
        // copy of the role.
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
    // Done after the earlier server has stopped, so that its own saving cannot put the whole file
    // back.
    ASSERT_TRUE(files::write(roles / "100002.json", whole.substr(0, whole.size() / 2)));

    // Has to exist before the next server is made, since the file is read, and the failure
    // reported, during construction.
    ExpectedFailures failures;
    Server later(options);
    EXPECT_TRUE(failures.mention("100002.json"));
    EXPECT_TRUE(later.findPlayerByAccount("one"));
    EXPECT_FALSE(later.findPlayerByAccount("two"));
    // The two roles took 100001 and 100002. Giving 100002 again would put a new role in the place
    // of the one whose file is kept aside.
    EXPECT_EQ(later.domain<Accounts>().create("three", {"听风"}).id, 100003);
    EXPECT_EQ(files::read(roles / "100002.json.unreadable"), whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(std::filesystem::exists(roles / "100002.json"));
}

TEST(Devserver, ScriptRulesFollowTheRequestsFieldsAndTheRolesMarks) {
    Server server;
    // The first rule wants a time of 5 and a role without the mark, and then sets it. The second
    // takes any heartbeat of a role with the mark, and passes an empty heartbeat on after its
    // reply.
    server.scripts().add("test", R"(
        rule { when { m_system_heartbeat_tos { time: 5 } } unless: "done" set: "done"
               send { m_system_heartbeat_toc { server_time: $now+60 } } }
        rule { when { m_system_heartbeat_tos {} } if: "done"
               send { m_system_heartbeat_toc { server_time: 1 } } then { m_system_heartbeat_tos {} } })");
    LocalPeer peer(server);
    peer.take<BeatReply>();
    // This role is not one of the server's; lending it the peer's session is enough for replies to
    // arrive where the test can take them.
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
    // A single reply: the mark set by the first rule does not let the second one answer the same
    // request too.
    EXPECT_THAT(answersTo(5), testing::ElementsAre(TEST_START_TIME + 60));
    // The second time is the server's own answer to the heartbeat passed on. It does not come back
    // to the rule, or another 1 would follow.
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
    // Undone before the checks, as the redirect writes into a vector that ends with this test.
    Log::redirect({});
    // The heartbeat sent first has an answer, so it must not be listed.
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
    // Put on the same map and cell as the waiting role, so distance cannot be the reason for its
    // silence.
    server.domain<Maps>().moveTo(other, place.map_id(), devserver::cellOf(place.pos()));
    moxproto::m_chat_in_channel_tos chat;
    chat.set_channel_type(1);
    chat.set_msg("有人吗");
    walker.send(chat);
    server.poll();
    EXPECT_THAT(walker.take<moxproto::m_chat_in_channel_toc>(), testing::Not(testing::IsEmpty()));
    // The outbox is looked at directly, so a message of whatever type would fail this, not just
    // chat. The walker hearing its own line shows that the chat did go out.
    EXPECT_THAT(waiting.session().outbox, testing::IsEmpty());

    waiting.send(moxproto::m_map_enter_tos());
    const auto entries = waiting.take<moxproto::m_map_enter_toc>();
    ASSERT_THAT(entries, testing::SizeIs(1));
    // Entering late loses nothing: the reply lists those already standing there.
    EXPECT_THAT(entries[0].contents().roles(),
                testing::Contains(testing::Property(&moxproto::p_map_role::role_id, other.id)));
}

TEST(Devserver, EveryShippedScriptFitsTheSchemaHearsOnlyToldNewsAndEndsEachCycleOnItsLastSecond) {
    Server server;
    server.scripts().checkAll();
    server.scripts().checkEnds();
    // The ends are checked again with a merge day set, so that the words counting from the merge
    // are read with one too.
    server.calendar().setMergeDay(1);
    server.scripts().checkEnds();
    server.scripts().add("wrong", "\nrule { send { m_no_such_toc {} } }");
    EXPECT_THAT([&] { server.scripts().checkAll(); },
                testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("wrong:2")));

    // A news that nobody tells would never be heard: its name is refused as the scripts are read.
    for (const char* unheard : {R"(rule { on: "days" send { m_example_info_toc {} } })",
                                R"(state { request { m_example_info_tos {} } after: "day" after: "Recharge" })"}) {
        // Each text replaces the one before under the same name, so a single wrong script is
        // present at a time. The second shows that a capital letter makes another name.
        server.scripts().add("wrong", unheard);
        EXPECT_THAT([&] { server.scripts().checkAll(); },
                    testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("wrong: no news is named")))
            << unheard;
    }
    server.scripts().add("wrong", R"(rule { on: "monthcard" send { m_example_info_toc {} } })");
    // With a known name in its place the whole set passes, so the refusals came from that script
    // alone.
    EXPECT_NO_THROW(server.scripts().checkAll());
}

}  // namespace

}  // namespace serverTest
