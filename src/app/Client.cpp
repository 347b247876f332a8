/*
 * Brings the game up in a fixed order and wires its parts together. boot() sets up the log,
 * layers, timers, clock, network and controllers, then connects the stage, storage and platform
 * SDK, and only after that starts the core and lists the features; startFeatures() is a separate
 * call. Leaving the account runs through two hooks set here: doLoginout calls rebootApp, which
 * notes the wish to restart and asks the stage to quit.
 */
#include "app/Client.h"

#include "app/Features.h"
#include "app/SystemDialog.h"
#include "base/Clock.h"
#include "base/Failure.h"
#include "config/Catalog.h"
#include "engine/Stage.h"
#include "platform/bridges/Bridges.h"
#include "platform/bridges/DesktopApp.h"
#include "platform/bridges/LocalSdk.h"
#include "platform/storage/UserDefault.h"
#include "runtime/ControllerManager.h"
#include "runtime/Hook.h"
#include "runtime/events/BridgeEvents.h"
#include "runtime/events/RuntimeEvents.h"
#include "runtime/net/NetManager.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/sound/GameMusicManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/Developer.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/ServerClock.h"
#include "runtime/time/TimerManager.h"

namespace {

/// How often the tables are looked at for sheets that nobody has read for long.
constexpr double UNREAD_SHEETS_EVERY = 10;

}  // namespace

void Client::boot() {
    // The flag is set before any work, so a second call returns at once, even one made while the
    // first is still running.
    if (std::exchange(booted_, true)) return;
    initLog();
    LayerManager::createLayers();
    TimerManager::init();
    every(this, UNREAD_SHEETS_EVERY, [] { config::Catalog::getInstance().letGoUnread(Clock::ticksMs()); });
    ServerClock::getInstance().init();
    ProtoManager::init();
    NetManager::getInstance().init();
    ControllerManager::getInstance().init();
    GameMusicManager::init();
    connectToPlatform();
    connectToBridges();

    Failures::getInstance().reported.connect(*this, [](const Failure& failure) {
        // Failures of other kinds raise no event here.
        if (failure.kind == Failure::Kind::CaughtError) dispatchEvent<EventType::ON_ERROR_MSG>(failure.text);
    });

    startCore();
    listFeatures();
}

void Client::startFeatures() {
    FeatureList::getInstance().init();
}

void Client::connectToPlatform() {
    SystemDialog::serveExit();
    UserDefault::whenUnkept(*this, [] {
        SystemDialog::show("设置无法保存", {{"本机的设置无法保存，本次更改的设置在退出游戏后将会丢失。"}},
                           {{"确  定", [] {}}});
    });

    NetManager::getInstance().login.rebootApp = guard([this] {
        // Set before quitting, so that whoever asks wantsRestart() after the loop has ended finds
        // it true.
        wantsRestart_ = true;
        Stage::getInstance().quit("the account was left, and the login comes again");
    });

    Stage::getInstance().enteredBackground.connect(*this, GameMusicManager::pauseSound);
    Stage::getInstance().enteredForeground.connect(*this, GameMusicManager::resumeSound);
}

void Client::connectToBridges() {
    // A clipboard reader that is already set is kept, and a phone bridge that is no DesktopApp is
    // left alone.
    if (auto* desktop = dynamic_cast<DesktopApp*>(&Bridges::phone()); desktop && !desktop->readClipboard) {
        desktop->readClipboard = [] { return Stage::getInstance().getClipboard(); };
    }

    NetManager::LoginLink& login = NetManager::getInstance().login;
    login.loginConnect = MsdkController::loginConnect;
    // The account is left together with everything that was loaded for it.
    login.doLoginout = [&login] {
        SdkSkripInterface::doLoginout();
        // The hook is looked up at the time of the call, after the SDK has been told to log out.
        callHook(login.rebootApp);
    };

    // True off the desktop, and also on a desktop where isAndroidQQPlatform() holds.
    const bool onPhone = !gameGlobal().isDesktop || dataGlobal().isAndroidQQPlatform();
    if (!Bridges::sdk() && onPhone && !dataGlobal().isNoSdkPlatform() && !dataGlobal().isQRLogin()) LocalSdk::install();
    // Asked again, since LocalSdk::install() may just have supplied one; without any there are no
    // login signals to connect.
    PublisherSdk* sdk = Bridges::sdk();
    if (!sdk) return;
    sdk->gameLoginReady.connect(*this,
                                [&login](const std::string& account) { callHook(login.sendReloginRequest, account); });
    sdk->loggedIn.connect(*this, [] {
        if (gameGlobal().isAndroid) dispatchEvent<EventType::ANDROID_SDK_LOGIN_RESULT>(SdkLoginResult{.flag = true});
    });
}
