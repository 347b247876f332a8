#include "base/Text.h"
#include "platform/bridges/Bridges.h"
#include "platform/bridges/DesktopApp.h"
#include "platform/bridges/LocalSdk.h"
#include "platform/storage/Credentials.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/Version.h"
#include "support/LoginFixture.h"

namespace editionsTest {

using namespace moxproto;

namespace {

using LoginEditions = LoginFixture;

// The SDK never reports that it is ready, and the client must still get as far as login after a
// second. The first login is then dropped by switching accounts, and the second supplies the
// account that reaches the server.
TEST_F(LoginEditions, AndroidGoesOnWithoutTheSdksInitAndLogsInAgainAfterASwitch) {
    useEdition(PlatformKind::Android, "acme_android_syj");
    auto& sdk = LocalSdk::install({.initialises = false, .logsIn = false, .userName = "pub", .token = "secret"});
    start();
    EXPECT_TRUE(sdk.calls.empty());
    advance(1);
    EXPECT_FALSE(find("loginBtn"));
    EXPECT_EQ(DesktopApp::current().pushMessages.size(), 1);

    sdk.finishLogin();
    tap("确  定");
    tap("切换帐号");
    advance(1.1);
    EXPECT_TRUE(find("sdkLoginBtn"));
    sdk.finishLogin();
    tap("确  定");

    const Texts& log = logLines();
    tap("loginBtn");
    acceptConnection();
    const auto request = sent<m_role_auth_tos>().at(0);
    EXPECT_EQ(request.account_name(), "pub");
    EXPECT_EQ(request.key(), "secret");
    // The token has to reach the server in the request's key, yet must not show up in the log.
    EXPECT_FALSE(text::contains(text::join(log, " "), "secret"));
}

TEST_F(LoginEditions, BaidusSplashFadesOnceTheSdkIsReady) {
    useEdition(PlatformKind::Android, "zevi_baidu_syj");
    auto& sdk = LocalSdk::install({.logsIn = false});
    start();
    EXPECT_TRUE(find("splash"));
    advance(2);
    EXPECT_FALSE(find("splash"));
    EXPECT_TRUE(find("sdkLoginBtn"));
    // The further wait shows that login is asked for just once, not again as time passes.
    advance(2);
    EXPECT_EQ(sdk.calls, Texts{"login"});
}

// Each case opens a channel group by its button, picks a row and expects the platform and tag that
// belong to it. Two cases share a group, so the row alone must make the difference.
TEST_F(LoginEditions, TheDevelopersPickAnEdition) {
    struct Case {
        const char *channel, *button, *row, *platform, *tag;
    };
    for (const Case& each : {Case{"debugiosany", "苹果渠道", "官方商店", "iosappstore", "zevi"},
                             {"debugiosany", "苹果渠道", "示例渠道1", "iosany", "500001"},
                             {"all", "安卓渠道", "zzib穹阙", "marevo_zzib_qiongque", "zevi"}}) {
        // Starts each case anew, so that an edition picked in one does not carry over to the next.
        restartProcess();
        useEdition(PlatformKind::Linux, each.channel);
        start();
        tap(each.button);
        tap(each.row);
        EXPECT_EQ(textOf("edition"), each.row);
        EXPECT_EQ(dataGlobal().gamePlatForm, each.platform);
        EXPECT_EQ(Version::getInstance().ChannelNumber, each.tag);
    }
}

TEST_F(LoginEditions, OnePublisherDatesItsNewestServer) {
    useEdition(PlatformKind::Android, "58dok_android_syj");
    start();
    // The date is absent at first and appears only once the server is picked.
    EXPECT_FALSE(shows("日)"));
    pickServer("2服");
    EXPECT_TRUE(shows("(02月02日)"));
}

TEST_F(LoginEditions, AReviewServerLoadsWithoutWordsAndHearsOfEachPanel) {
    start();
    logIn("ann");
    // This reply carries the reason '1' and an empty role entry; after it the screen must hold no
    // text at all.
    deliver<m_role_auth_toc>("reason: '1' role_infos {}");
    advance(0.1);
    EXPECT_EQ(text::join(texts(), ""), "");

    openPanel(EventType::OPEN_CLOSE_RULE_DESC_VIEW);
    // The newest web request must end with the name of the panel just opened.
    EXPECT_THAT(webRequests.back(), testing::EndsWith("&panel=+RuleDescView"));
}

// With an SDK that never gets ready, ten seconds of waiting must end in a message that asks for a
// restart.
TEST_F(LoginEditions, IosWaitsTenSecondsForItsSdk) {
    useEdition(PlatformKind::IPhone, "acme_iosappstore_syj");
    GameUtil::setUserKey("platAgreePermitStatus", "1");
    LocalSdk::install({.initialises = false});
    start();
    advance(10);
    EXPECT_TRUE(shows("长时间等待无法进入，请重启游戏"));
}

TEST_F(LoginEditions, TheQqEditionRemembersTheKindOfLogin) {
    useEdition(PlatformKind::Android, "zevi_qq_syj");
    auto& sdk = LocalSdk::install();
    start();
    tap("weixinBtn");
    advance(0.1);
    EXPECT_FALSE(find("qqBtn"));
    tap("loginBtn");
    acceptConnection();
    EXPECT_EQ(sent<m_role_auth_tos>().size(), 1);

    closePanel(EventType::OPEN_CLOSE_LOGIN_VIEW);
    // Clears the calls of the first login, so that the check below sees only what reopening the
    // view causes: a direct login of the remembered kind, with no button tapped.
    sdk.calls.clear();
    openLogin();
    EXPECT_EQ(sdk.calls, Texts{"login weixin"});
}

TEST_F(LoginEditions, WindowsTellsQqFromWeChatByTheAccountsLength) {
    useEdition(PlatformKind::Windows, "a_qq_b");
    boot();
    connect();
    // Only the 28-byte account turns qq into weixin in the platform name; 30 and 32 bytes leave
    // the edition's own name in place.
    for (const auto& [bytes, platform] : {std::pair{28, "a_weixin_b"}, {32, "a_qq_b"}, {30, "a_qq_b"}}) {
        LoginController::getInstance().sendAuthRequest(std::string(bytes, 'x'));
        EXPECT_EQ(sent<m_role_auth_tos>().at(0).login_platform(), platform);
    }
}

TEST_F(LoginEditions, AScannedTokenGoesOnlyToItsOwnServer) {
    useEdition(PlatformKind::Android, "saomabangding");
    // The fifth field is the server and the eighth the token, as the request below shows.
    GameUtil::setUserKey("qrlogin_accountinfo", "1|web|ann|0|2|r|e|first|99");
    start();
    // Starting moves the scanned account out of the plain user keys and into the credentials.
    EXPECT_EQ(GameUtil::getUserKey("qrlogin_accountinfo"), "");
    EXPECT_TRUE(Credentials::find("qrlogin_accountinfo"));
    tap("loginBtn");
    acceptConnection();
    const auto request = sent<m_qr_code_auth_tos>().at(0);
    EXPECT_EQ(request.token(), "first");
    EXPECT_EQ(request.server_id(), 2);

    deliver<m_role_auth_toc>("err_code: 3003 reason: '已过期'");
    // The second scan reads its text from here, with another account and token.
    DesktopApp::current().readClipboard = [] { return "1|other|bob|0|2|r|e|second|99"; };
    webPages.clear();
    tap("扫一扫");
    advance(0.3);
    tap("loginBtn");
    EXPECT_EQ(lastToast(), "请先选择服务器!");
    // Still the single connection of the first login: the second token made the client ask for a
    // server and was sent nowhere.
    EXPECT_EQ(socket().connects, Texts{"10.0.0.2:7000"});
}

}  // namespace

}  // namespace editionsTest
