/*
 * Drives the network layer through a fake socket and checks what goes onto the wire, which replies
 * reach a handler, and what the player is told when the link breaks. One fixture works on encoded
 * frames; the other replaces the prompt and login hooks with lambdas that write into one list of
 * texts, so their order can be checked too. Tests move time themselves, by frames and clock steps.
 * State lives in singletons such as NetManager and gameGlobal(), and the fixtures boot before they
 * connect.
 */
#include <fmt/format.h>

#include "app/Client.h"
#include "base/Clock.h"
#include "config/messages/MessageCatalog.h"
#include "engine/Stage.h"
#include "platform/LaunchOptions.h"
#include "platform/net/Frame.h"
#include "proto/gm.send.h"
#include "proto/system.pb.h"
#include "proto/system.send.h"
#include "runtime/Prompts.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/net/NetManager.h"
#include "runtime/net/ProtoManager.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/CommonConfig.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/UserKeys.h"
#include "support/ClientTest.h"
#include "support/FakeSocket.h"

namespace {

using moxproto::m_system_heartbeat_toc;
using moxproto::m_system_heartbeat_tos;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class Messages : public ClientTest {
protected:
    // Left empty so that a test picks its own moment to boot: one sends before there is a
    // connection, another sets a user key first.
    void SetUp() override {}

    /// Connects, with the test as the handler of the heartbeat's reply.
    void start() {
        boot();
        connect();
        socket().writes.clear();
        // Any handler already there has to go first, because a second one for the same message is
        // ignored.
        ProtoManager::removeListenServer(m_system_heartbeat_toc());
        ProtoManager::addListenServer<m_system_heartbeat_toc>(this, [this](const m_system_heartbeat_toc& reply) {
            times.push_back(reply.server_time());
            // The time is recorded before the throw, so a failing reply still shows up in times.
            if (reply.server_time() < 0) throw std::out_of_range("absurd");
        });
    }

    static std::string replyBytes(int time) {
        return MessageCatalog::frame(parse<m_system_heartbeat_toc>(fmt::format("server_time: {}", time)));
    }

    std::vector<std::int64_t> times;
};

// The schema lets the heartbeat go before the world; a command waits for it.
TEST_F(Messages, ARequestNeedsAConnectionAndTheWorldUnlessTheSchemaLetsItGoBefore) {
    const auto heartbeat = parse<m_system_heartbeat_tos>("time: 5");
    EXPECT_FALSE(ProtoManager::send(heartbeat));
    start();
    const Texts& log = logLines();
    // The connection is up but the world is not entered yet, so the command is logged as failed
    // and writes nothing.
    send::m_gm_command_tos("level 5");
    EXPECT_THAT(log, ElementsAre("注意发送失败:653 , 1"));
    EXPECT_THAT(socket().writes, IsEmpty());

    send::m_system_heartbeat_tos(5);
    gameGlobal().alreadyEnterGame = true;
    EXPECT_TRUE(ProtoManager::send(heartbeat));
    // A length of 8 that leaves out its own four bytes, then 100 in four bytes, 1 in two, and the
    // payload 8, 5, which is field 1 with the value 5. That makes 12 bytes, so two sends count 24.
    const std::string frame{0, 0, 0, 8, 0, 0, 0, 100, 0, 1, 8, 5};
    EXPECT_THAT(socket().writes, ElementsAre(frame, frame));
    EXPECT_EQ(ProtoManager::getSSize(), 24u);
}

TEST_F(Messages, BadOnesAreDroppedAndTheRestGoOn) {
    start();
    ProtoManager::addListenServer<m_system_heartbeat_toc>(this, [] { FAIL() << "the first handler stays"; });
    ExpectedFailures failures;
    // One delivery holds four frames: a payload cut off after its field tag, an empty one numbered
    // 9999, a time whose handler throws, and a good one. The good one must still arrive.
    deliverBytes(Frame{100, 1, "\x08"}.encode() + Frame{9999, 1, ""}.encode() + replyBytes(-1) + replyBytes(1));
    EXPECT_TRUE(failures.mention("m_system_heartbeat_toc: absurd"));

    // A reply that comes while handlers are disabled is lost, not kept for later: 2 is missing
    // from times below.
    ProtoManager::disableHandler();
    deliverBytes(replyBytes(2));
    ProtoManager::enableHandler();
    deliverBytes(replyBytes(3));
    EXPECT_THAT(times, ElementsAre(-1, 1, 3));
}

TEST_F(Messages, QueuedModeHandlesSixAFrameInOrder) {
    GameUtil::setUserKey("needtimerproto", "needtimerproto");
    start();
    for (int time = 1; time <= 20; ++time) socket().push(replyBytes(time));
    // Twenty replies wait and a frame takes at most six, so the fourth frame handles the last two.
    for (const std::size_t handled : {6, 12, 18, 20}) {
        frame();
        EXPECT_EQ(times.size(), handled);
    }
    EXPECT_TRUE(std::ranges::is_sorted(times));
}

/// Notes what the connection tells the login, the scene and the player.
class Connection : public ClientTest {
protected:
    void SetUp() override { start(); }

    // Separate from SetUp because one test runs it again after restartProcess().
    void start() {
        boot();
        Prompts& prompts = Prompts::getInstance();
        prompts.showToast = [this](const std::string& text) { news.push_back(text); };
        // The caller gets the bare pointer while the handle stays here, and the handle tests false
        // once the node is gone.
        prompts.showSpinner = [this](float) { return (spinner = LayerManager::alertLayer().add()).get(); };
        prompts.showAlert = [this](const Prompts::Alert& alert) {
            news.push_back(alert.text + alert.confirmLabel);
            // Kept so that a test can press the button later, even more than once.
            confirm = alert.onConfirm;
            return (panel = LayerManager::alertLayer().add()).get();
        };
        net().login.sendReloginRequest = [this](const std::string& account) { news.push_back("login " + account); };
        net().currentAccount = "ann";
        commonConfig().ip = "game.test";
    }

    void logIn() {
        net().loginLinkServerSocket();
        socket().accept();
        advance(0.05);
        news.clear();
    }

    void enterWorld() {
        logIn();
        // The scene's callback goes on answering true, while the flag in gameGlobal() is cleared
        // by a disconnect.
        net().scene = {.alreadyEnterGame = [] { return true; }};
        gameGlobal().alreadyEnterGame = true;
    }

    void dropAndWait() {
        socket().drop();
        frame();
        // Four seconds cover the question or the silent retry that follows a drop; callers check
        // for them right afterwards.
        advance(4);
    }

    static NetManager& net() { return NetManager::getInstance(); }

    Texts news;
    Handle<Node> spinner;
    Handle<Node> panel;
    std::function<void()> confirm;
};

TEST_F(Connection, GreetsLogsInAndKeepsAHeartbeat) {
    net().loginLinkServerSocket();
    // A second call while the first is still connecting must not open another connection.
    net().loginLinkServerSocket();
    EXPECT_THAT(socket().connects, ElementsAre("game.test:443"));
    EXPECT_TRUE(spinner);

    socket().accept();
    frame();
    EXPECT_THAT(socket().writes, ElementsAre(std::string(25, 0)));
    EXPECT_FALSE(spinner);
    frame();
    EXPECT_THAT(news, ElementsAre("login ann"));

    advance(2.7);
    EXPECT_EQ(sent<m_system_heartbeat_tos>().size(), 3u);
    deliver<m_system_heartbeat_toc>("server_time: 5000 is_merge: true");
    EXPECT_NEAR(gameGlobal().netDelay, 100, 1);
    EXPECT_EQ(gameGlobal().serverTime, 5000);
    EXPECT_TRUE(gameGlobal().isMerge);
}

TEST_F(Connection, AHeartbeatGoesOutAtMostOnceASecond) {
    logIn();
    Clock::advance(2);
    sent<m_system_heartbeat_tos>();
    // The first request goes out at once, since two seconds have passed. The next comes 0.5 s
    // after it and is held back; the last comes at 1.001 s and goes out, which makes two.
    for (const double gap : {0.0, 0.5, 0.501}) {
        Clock::advance(gap);
        net().requestHeartBeat();
    }
    EXPECT_EQ(sent<m_system_heartbeat_tos>().size(), 2u);
}

TEST_F(Connection, BeforeTheWorldItRetriesSilentlyOnlyIfItEverConnected) {
    net().loginLinkServerSocket();
    // This attempt was never accepted, so the drop ends in a message, and a return to the
    // foreground does not retry either.
    dropAndWait();
    EXPECT_FALSE(spinner);
    EXPECT_THAT(news, ElementsAre("无法连接服务器，请稍后再试"));
    Stage::getInstance().enteredForeground.emit();
    advance(1);
    EXPECT_EQ(socket().connects.size(), 1u);

    logIn();
    dropAndWait();
    // The failed attempt, the login and one silent retry make three.
    EXPECT_EQ(socket().connects.size(), 3u);
    EXPECT_THAT(news, IsEmpty());

    net().stopAutoReconnect();
    advance(5);
    Stage::getInstance().enteredForeground.emit();
    advance(1);
    EXPECT_EQ(socket().connects.size(), 3u);
    EXPECT_FALSE(spinner);

    net().loginLinkServerSocket();
    dropAndWait();
    EXPECT_FALSE(spinner) << "a dead server that is picked later gives the login screen back, too";
}

TEST_F(Connection, InTheWorldItAsksOnceAndMaintenanceLeavesNoSpinner) {
    enterWorld();
    listen<EventType::GAME_NET_DISCONNECT>(this, [this] { news.push_back("event"); });
    dropAndWait();
    EXPECT_FALSE(gameGlobal().alreadyEnterGame);
    EXPECT_THAT(news, ElementsAre("网络连接已断开", "event", "网络断开是否进行重新连接重连"));

    confirm();
    EXPECT_EQ(socket().connects.size(), 2u);
    news.clear();
    dropAndWait();
    EXPECT_THAT(news, ElementsAre("网络连接已断开", "event"));

    gameGlobal().forbidReconnect = true;
    // Presses the button of the first question again, now under maintenance: a notice appears in
    // place of a third connection.
    confirm();
    EXPECT_EQ(news.back(), "停机维护中...");
    EXPECT_EQ(socket().connects.size(), 2u);
    EXPECT_FALSE(spinner);
}

TEST_F(Connection, LoggedInElsewhereLeadsBackToTheLogin) {
    enterWorld();
    gameGlobal().systemErrorNo = SYSTEM_ERROR_LOGGED_ELSEWHERE;
    dropAndWait();
    EXPECT_THAT(news, Contains("该帐号已在其它地方登录,是否返回登录页?确定"));
    // Coming back to the foreground must not reconnect by itself here; the count of connections
    // stays at one.
    Stage::getInstance().enteredForeground.emit();
    advance(1);
    confirm();
    EXPECT_TRUE(Client::getInstance().wantsRestart());
    EXPECT_EQ(socket().connects.size(), 1u);

    restartProcess();
    // On this platform the same error asks another question, and confirming it logs out through
    // the login hook.
    LaunchOptions::getInstance().platform = PlatformKind::IPad;
    start();
    net().login.doLoginout = [this] { news.push_back("logout"); };
    enterWorld();
    gameGlobal().systemErrorNo = SYSTEM_ERROR_LOGGED_ELSEWHERE;
    dropAndWait();
    confirm();
    EXPECT_THAT(news, ElementsAre("网络连接已断开", "该帐号已在其它地方登录,是否重新登录?确定", "logout"));
}

TEST_F(Connection, AReturnFromTheBackgroundWatchesForAWhile) {
    enterWorld();
    Stage::getInstance().enteredForeground.emit();
    // Ten seconds outlast the watch that the return began, so the drop leads to the question and
    // not to a reconnect.
    advance(10);
    dropAndWait();
    EXPECT_EQ(socket().connects.size(), 1u);
    EXPECT_TRUE(panel);

    // A fresh return reconnects without a press of the button and takes the open question away.
    Stage::getInstance().enteredForeground.emit();
    advance(1);
    EXPECT_EQ(socket().connects.size(), 2u);
    EXPECT_FALSE(panel);
}

}  // namespace
