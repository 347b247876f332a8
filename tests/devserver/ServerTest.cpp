#include "devserver/core/Server.h"

#include <gmock/gmock.h>

#include "base/Log.h"
#include "config/messages/MessageCatalog.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/core/Scripts.h"
#include "platform/MessageDispatcher.h"
#include "proto/exam.pb.h"
#include "proto/system.pb.h"
#include "support/Sandbox.h"
#include "support/Waiting.h"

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

TEST(Devserver, EveryShippedScriptFitsTheSchema) {
    Server server;
    server.scripts().checkAll();
    server.scripts().add("wrong", "\nrule { send { m_no_such_toc {} } }");
    EXPECT_THAT([&] { server.scripts().checkAll(); },
                testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("wrong:2")));
}

}  // namespace
