/*
 * Boots the client under several platforms and channels to check when a publisher's SDK exists,
 * and how its login result travels on once the screen that asked has gone. The fixture's `SetUp`
 * does nothing, so each test has to call `bootAs` before it uses the client.
 */
#include "platform/LaunchOptions.h"
#include "platform/bridges/Bridges.h"
#include "runtime/events/BridgeEvents.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/net/NetManager.h"
#include "support/ClientTest.h"

namespace {

class Bridge : public ClientTest {
    void SetUp() override {}

protected:
    void bootAs(PlatformKind platform, const char* channel) {
        // The restart lets one test boot several times, and the options are set before `boot` so
        // that it starts with them.
        restartProcess();
        LaunchOptions::getInstance().platform = platform;
        LaunchOptions::getInstance().channel = channel;
        boot();
    }
};

TEST_F(Bridge, OnlyAPublishersPhoneEditionHasAnSdk) {
    for (const auto& [platform, channel, hasSdk] : {std::tuple{PlatformKind::Linux, "zevi_uc_syj", false},
                                                    {PlatformKind::Android, "debug", false},
                                                    {PlatformKind::Android, "saomabangding", false},
                                                    {PlatformKind::Android, "zevi_uc_syj", true}}) {
        bootAs(platform, channel);
        EXPECT_EQ(Sdk::getCurSdk() != nullptr, hasSdk) << channel;
    }
}

TEST_F(Bridge, TheSdkReportsALoginAlsoWhenItsCallerIsGone) {
    bootAs(PlatformKind::Android, "zevi_qq_syj");
    Texts heard;
    listen<EventType::ANDROID_SDK_LOGIN_RESULT>(this, [&] { heard.push_back("result"); });
    // Stands in for the request, recording the name that it would send.
    NetManager::getInstance().login.sendReloginRequest = [&](const std::string& name) { heard.push_back(name); };
    PublisherSdk& sdk = *Sdk::getCurSdk();
    Owner screen;
    sdk.setLoginCallback(screen, [&] { heard.push_back("callback"); });

    sdk.login("weixin");
    // The callback's owner ends before the frame that delivers the result, so "callback" must not
    // be heard while the event still is.
    screen.endLife();
    frame();
    NetManager::getInstance().login.loginConnect(sdk.getUserName());
    frame();
    EXPECT_EQ(heard, (Texts{"result", "player"}));
}

}  // namespace
