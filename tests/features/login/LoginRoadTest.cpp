/*
 * Drives the client from its login window into the world by taps on named elements, with web
 * requests answered by the local server's web domain. Each test first sets whatever platform,
 * channel or SDK it needs, then calls openLogin(), which starts the world and passes the welcome
 * notice. The helpers that wait return whether the awaited state came, so the tests assert on them
 * before going on.
 */
#include "devserver/domains/Web.h"
#include "engine/Stage.h"
#include "game/role/RoleModel.h"
#include "platform/LaunchOptions.h"
#include "platform/bridges/LocalSdk.h"
#include "platform/storage/UserDefault.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"

namespace {

/// From the login screen into the world, against the local server and its web side.
class LoginRoad : public WorldTest {
protected:
    // Left empty so that a test can choose its platform and SDK before openLogin() starts the
    // world.
    void SetUp() override {}

    void openLogin() {
        startWorld();
        Http::getInstance().intercept = [this](const HttpRequest& request) {
            return domain<devserver::Web>().fetch(request.url);
        };
        openPanel(EventType::OPEN_CLOSE_LOGIN_VIEW);
        advance(0.5);
        EXPECT_TRUE(shows("欢迎来到霜原烬歌"));
        tap("确  定");
    }

    static void logIn(const std::string& account) {
        tap("account");
        Stage::getInstance().typeText(account);
        tap("loginBtn");
    }

    static bool reaches(const char* element) {
        return advanceUntil([element] { return find(element) != nullptr; });
    }

    // The flag alone is not enough: once it is set, the loading screen's "percent" must be gone
    // too.
    static bool entersWorld() {
        return advanceUntil([] { return gameGlobal().alreadyEnterGame; }) && !find("percent");
    }
};

TEST_F(LoginRoad, ANewPlayerCreatesARoleAndThePublisherHearsOfIt) {
    LaunchOptions::getInstance().platform = PlatformKind::Android;
    LaunchOptions::getInstance().channel = "acme_android_syj";
    auto& sdk = LocalSdk::install();
    openLogin();
    tap("loginBtn");
    ASSERT_TRUE(reaches("createBtn"));
    settle();
    const std::string proposed = find("name")->getText();
    // Drops the calls made up to here, since the list below is compared whole and in order.
    sdk.calls.clear();
    tap("createBtn");
    ASSERT_TRUE(entersWorld());
    EXPECT_EQ(myRole().role_name(), proposed);
    EXPECT_EQ(sdk.calls, (Texts{"enterGameCallback", "submitGameRoleInfo", "submitGameRoleInfo data_type=1"}));
}

TEST_F(LoginRoad, IosReadsTheListAsJson) {
    LaunchOptions::getInstance().platform = PlatformKind::IPhone;
    LaunchOptions::getInstance().channel = "acme_iosappstore_syj";
    UserDefault::setString("platAgreePermitStatus", "1");
    LocalSdk::install({.userName = "veteran"});
    openLogin();
    tap("loginBtn");
    EXPECT_TRUE(entersWorld());
}

TEST_F(LoginRoad, AReconnectInTheWorldNeedsNoLoadingScreen) {
    openLogin();
    logIn("veteran");
    ASSERT_TRUE(entersWorld());
    server().dropConnections();
    ASSERT_TRUE(reaches("重连"));
    tap("重连");
    EXPECT_TRUE(entersWorld());
}

TEST_F(LoginRoad, SurvivesALostConnectionDuringLoading) {
    openLogin();
    logIn("veteran");
    ASSERT_TRUE(reaches("percent"));
    // "percent" shows that loading is under way; nothing taps "重连" here, so the client must
    // recover unaided.
    server().dropConnections();
    EXPECT_TRUE(entersWorld());
}

}  // namespace
