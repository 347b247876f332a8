/*
 * Drives the game connection as a state machine fed by the socket's state reports. A connect sends
 * the preamble, starts the heartbeat and puts the login on a timer; a drop undoes these and, while
 * `needautoconnect` is set, schedules `gameNetDisconnectHandler`. That handler retries silently,
 * gives up or asks the player, depending on whether the world was entered and whether this server
 * has ever answered. `init` must run first, since it hooks up the state reports, the heartbeat
 * reply and the return to the foreground.
 */
#include "runtime/net/NetManager.h"

#include "engine/Stage.h"
#include "platform/MessageDispatcher.h"
#include "proto/system.pb.h"
#include "proto/system.send.h"
#include "runtime/Hook.h"
#include "runtime/Prompts.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/net/ProtoManager.h"
#include "runtime/state/CommonConfig.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/Developer.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/ServerClock.h"

namespace {

constexpr char HELLO_PREAMBLE[25] = {};
constexpr char HEARTBEAT_TIMER[] = "netheartBeat";
constexpr double HEARTBEAT_POLL = 0.2;
constexpr std::int64_t HEARTBEAT_MIN_INTERVAL_MS = 1000;
constexpr double RECONNECT_DELAY = 4;
constexpr float SPINNER_DIMMING = 0.2f;

constexpr char RESUME_TIMER[] = "resumeReconnect";
constexpr double RESUME_POLL = 0.016;
constexpr double RESUME_RECONNECT_WINDOW = 6;

bool isLoggedInElsewhere() {
    return gameGlobal().systemErrorNo == SYSTEM_ERROR_LOGGED_ELSEWHERE;
}

void toast(const std::string& text) {
    callHook(Prompts::getInstance().showToast, text);
}

void openSocket() {
    MessageDispatcher::getInstance().startNetWork(commonConfig().ip, commonConfig().port);
}

}  // namespace

void NetManager::init() {
    MessageDispatcher::getInstance().handlers.netState = guard([this](int state) { callBackNetState(state); });
    ProtoManager::addListenServer<moxproto::m_system_heartbeat_toc>(this, &NetManager::m_system_heartbeat_toc);
    Stage::getInstance().enteredForeground.connect(*this, [this] {
        // On the login screen there is no connection to restore.
        if (needautoconnect) removeReconnectPanelAndConnect();
    });
}

bool NetManager::isNetAvailbale() {
    return gameGlobal().netState == NET_STATE_CONNECTED;
}

void NetManager::loginLinkServerSocket() {
    moxprint("{}\t{}", connecting_, isNetAvailbale());
    // `connecting_` is cleared only in `onDropped`, not on success, so calls are ignored until a
    // drop is reported.
    if (connecting_ || isNetAvailbale()) return;
    connecting_ = true;
    // Whatever answered earlier, this server may be dead: retrying it for ever would lock the player behind the
    // spinner.
    hasConnected_ = false;
    moxprint("{}\t{}", commonConfig().ip, commonConfig().port);
    needautoconnect = true;
    // Handling still pending from an earlier drop would otherwise cut into this attempt with a
    // retry or a panel.
    dropHandling_.stop();
    startWaiterEffect();
    openSocket();
}

void NetManager::stopAutoReconnect() {
    dropHandling_.stop();
    TimerManager::clearTimer(RESUME_TIMER);
    // Cleared before the socket closes: if the close is reported as a drop, `onDropped` then
    // schedules no reconnect.
    needautoconnect = false;
    stopWaiterEffect();
    MessageDispatcher::getInstance().closeNetWork();
}

void NetManager::callBackNetState(int state) {
    moxprint("网络：{}\t{}\t{}", state, reconnecting_, needautoconnect);
    // Stored before the handlers run, because `isNetAvailbale` and `ProtoManager::send` read it:
    // with the old state, a request sent on connecting would be refused.
    gameGlobal().netState = state;
    if (state == NET_STATE_CONNECTED) {
        onConnected();
    } else {
        onDropped();
    }
}

void NetManager::onConnected() {
    hasConnected_ = true;
    // This goes straight to the dispatcher, ahead of heartbeat and login, so `getSSize` does not
    // include these bytes.
    MessageDispatcher::getInstance().sendMessageToServer({HELLO_PREAMBLE, sizeof HELLO_PREAMBLE});
    if (scene) {
        callHook(scene->resetLastNetPackage);
    } else {
        TimerManager::addTimer(
            this, HEARTBEAT_TIMER, [this](double) { requestHeartBeat(); }, HEARTBEAT_POLL);
    }
    stopWaiterEffect();
    reconnecting_ = false;
    dropHandling_.stop();
    delayedLogin_.stop();
    // Kept in a timer so that a drop before it fires cancels the login, which would otherwise go
    // out on a dead connection.
    delayedLogin_ = after(this, 0, &NetManager::delayEnter);
}

void NetManager::onDropped() {
    gameGlobal().alreadyEnterGame = false;
    gameGlobal().alreadyEnterTime = 0;
    connecting_ = false;
    // Without a last time, the next connection's first request is sent at once, and no delay is
    // measured from a heartbeat of the old connection.
    lastHeartBeat_.reset();
    delayedLogin_.stop();
    if (scene) {
        callHook(scene->stopHeartBeat);
        callHook(scene->updateNetStatusView, NET_STATUS_LOST);
    }
    TimerManager::clearTimer(HEARTBEAT_TIMER);
    if (needautoconnect) {
        // Several drop reports in a row restart the wait and lead to one handling; a connect in
        // the meantime cancels it.
        dropHandling_.stop();
        dropHandling_ = after(this, RECONNECT_DELAY, &NetManager::gameNetDisconnectHandler);
    }
}

void NetManager::delayEnter() {
    ++gameGlobal().connectCount;
    if (dataGlobal().isAndroidQQPlatform()) {
        callHook(login.loginConnect, currentAccount);
    } else if (dataGlobal().isQRLogin()) {
        callHook(login.sendQRCodeReloginRequest);
    } else {
        callHook(login.sendReloginRequest, currentAccount);
    }
}

void NetManager::requestHeartBeat() {
    const auto now = getTimer();
    // Polling is finer than the interval, so this test sets the pace: after a heartbeat at 5000, a
    // call at 6000 is still refused and one at 6001 sends.
    if (lastHeartBeat_ && now - *lastHeartBeat_ <= HEARTBEAT_MIN_INTERVAL_MS) return;
    lastHeartBeat_ = now;
    send::m_system_heartbeat_tos(1);
}

void NetManager::m_system_heartbeat_toc(const moxproto::m_system_heartbeat_toc& reply) {
    // Measured from the latest heartbeat: replies are dropped while the world loads, so they cannot be paired up.
    if (lastHeartBeat_) gameGlobal().netDelay = getTimer() - *lastHeartBeat_;
    if (reply.has_is_merge()) {
        gameGlobal().isMerge = reply.is_merge();
        mergeKnown_ = true;
    }
    ServerClock::getInstance().correct(reply.server_time());
    if (scene) callHook(scene->updateNetStatusView, static_cast<int>(gameGlobal().netDelay));
}

void NetManager::gameNetDisconnectHandler() {
    if (!scene || !callHook(scene->alreadyEnterGame)) {
        // Outside the world there is nothing to ask the player. A failed retry is reported as a
        // drop and comes back here after RECONNECT_DELAY, so a server that has answered once is
        // retried until it connects or reconnecting is stopped or forbidden.
        if (hasConnected_) return startreconnect();
        // This also clears `needautoconnect`, so later drops are left alone until
        // `loginLinkServerSocket` is called again.
        stopAutoReconnect();
        return toast("无法连接服务器，请稍后再试");
    }

    stopWaiterEffect();
    toast("网络连接已断开");
    dispatchEvent<EventType::GAME_NET_DISCONNECT>();
    // After a login elsewhere the panel offers a fresh start instead of a reconnect; iOS differs
    // in the text here and in the hook that `restart` calls.
    if (!isLoggedInElsewhere()) {
        showReconnectPanel("网络断开是否进行重新连接", Offer::Reconnect);
    } else if (gameGlobal().iosPlat) {
        showReconnectPanel("该帐号已在其它地方登录,是否重新登录?", Offer::Restart);
    } else {
        showReconnectPanel("该帐号已在其它地方登录,是否返回登录页?", Offer::Restart);
    }
}

void NetManager::startreconnect(Notice notice) {
    if (gameGlobal().forbidReconnect) {
        stopWaiterEffect();
        return toast("停机维护中...");
    }
    dropHandling_.stop();
    startWaiterEffect();
    reconnecting_ = true;
    if (notice == Notice::Yes) toast("尝试重新连接中......");
    openSocket();
}

void NetManager::showReconnectPanel(const std::string& text, Offer offer) {
    // One panel at a time: while it is open, a further call is ignored, even with another text or
    // offer.
    if (reconnectPanel_) return;
    const bool restarts = offer == Offer::Restart;
    const Prompts::Alert alert{.tag = "net",
                               .text = text,
                               .confirmLabel = restarts ? "确定" : "重连",
                               .onConfirm = guard([this, restarts] { restarts ? restart() : startreconnect(); })};
    reconnectPanel_ = callHook(Prompts::getInstance().showAlert, alert);
}

void NetManager::offerReturnToLogin(const std::string& text) {
    stopAutoReconnect();
    showReconnectPanel(text, Offer::Restart);
}

void NetManager::restart() const {
    callHook(gameGlobal().iosPlat ? login.doLoginout : login.rebootApp);
}

void NetManager::removeReconnectPanelAndConnect() {
    if (isLoggedInElsewhere()) return gprint("该帐号是在其它地方登录, 不自动重连");

    TimerManager::clearTimer(RESUME_TIMER);
    // It counts runs, not time: the first frame after the return may be very long.
    const auto poll = [this, runs = 0](double) mutable {
        // Gives up after about 375 runs, as 375 × 0.016 = 6.
        if (runs++ * RESUME_POLL > RESUME_RECONNECT_WINDOW) return TimerManager::clearTimer(RESUME_TIMER);
        // Being connected does not end the watch: the stored state changes only when a drop is
        // reported, which may come some frames after the return.
        if (isNetAvailbale()) return;
        TimerManager::clearTimer(RESUME_TIMER);
        gprint(" 返回后台断线, 重连");
        // An open panel would go on offering the reconnect that starts here.
        if (reconnectPanel_) reconnectPanel_->removeFromParent();
        startreconnect();
    };
    TimerManager::addTimer(this, RESUME_TIMER, poll, RESUME_POLL);
}

void NetManager::startWaiterEffect() {
    // Nothing here resets `spinner_` after removal, so showing it again relies on the handle
    // turning empty once its node is gone.
    if (!spinner_) spinner_ = callHook(Prompts::getInstance().showSpinner, SPINNER_DIMMING);
}

void NetManager::stopWaiterEffect() {
    if (spinner_) spinner_->removeFromParent();
}
