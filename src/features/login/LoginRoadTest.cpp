#include "devserver/domains/Web.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "features/login/account/LoginView.h"
#include "features/login/loading/LoadingView.h"
#include "game/role/RoleModel.h"
#include "platform/LaunchOptions.h"
#include "platform/bridges/DesktopApp.h"
#include "platform/bridges/LocalSdk.h"
#include "platform/storage/UserDefault.h"
#include "proto/login.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/net/NetManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/Waiting.h"
#include "support/WorldTest.h"
#include "ui/windows/PanelOpener.h"

namespace loginRoadTest {

namespace {

/// From the login screen into the world, against the local server and its web side.
class LoginRoad : public WorldTest {
protected:
    void SetUp() override {}

    void openLogin(bool review = false) {
        startWorld({.openingDay = gallery::LocalWorld::SERVER_DAY, .review = review});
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

/// What the screens before the world wait for: frames in the player's window, pictures decoded in the background.
class ScreensAhead : public LoginRoad {
protected:
    /// The login screen, from which on the frames are the window's.
    void openLoginInAWindow() {
        openLogin();
        Stage& stage = Stage::getInstance();
        stage.openWindow("test");
        stage.setDecodingInBackground(true);
        // The window's pictures are decoded anew: the login is drawn whole before the player taps on it.
        Node* login = PanelRegistry::findByEvent(EventType::OPEN_CLOSE_LOGIN_VIEW)->getNode();
        ASSERT_TRUE(framesUntil([&] { return stage.findUndecoded(*login).empty(); }));
    }

    /// Frames with spare time until the pictures are decoded and uploaded ahead.
    static bool decodedAhead(const std::vector<std::string>& pictures) {
        return framesUntil([&pictures] {
            return std::ranges::all_of(pictures, [](const std::string& picture) {
                const TextureCache& textures = TextureCache::getInstance();
                return textures.isReadyAhead(picture) || textures.isKept(picture) || textures.getTextureForKey(picture);
            });
        });
    }

    /// The role creation waits for its pictures, decoded on threads, before it shows.
    static bool reachesRoleCreation() {
        return framesUntil([] { return find("createBtn") != nullptr; });
    }

    /// A new player's role creation, on which `button` opens the screen of `event` once `pictures` are decoded ahead.
    static void expectTapOnTheRoleCreationShowsAtOnce(const char* button, const std::vector<std::string>& pictures,
                                                      EventType event) {
        logIn("ann");
        ASSERT_TRUE(reachesRoleCreation());
        settle();
        ASSERT_TRUE(decodedAhead(pictures)) << "while the role creation stands";
        tap(button);
        expectShownWholeAtOnce(event);
    }

    /// Once the screen of `event` opens, it shows in that frame, with all of its pictures.
    static void expectShownWholeAtOnce(EventType event) {
        const PanelSlot* slot = PanelRegistry::findByEvent(event);
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(advanceUntil([slot] { return slot->isOpen(); }));
        EXPECT_FALSE(slot->isWaitingForPictures());
        ASSERT_NE(slot->getNode(), nullptr);
        EXPECT_TRUE(Stage::getInstance().findUndecoded(*slot->getNode()).empty());
    }
};

TEST_F(ScreensAhead, TheRoleCreationsBackButtonHasTheLoginShowAtOnce) {
    openLoginInAWindow();
    expectTapOnTheRoleCreationShowsAtOnce("backBtn", LoginView::picturesShown(), EventType::OPEN_CLOSE_LOGIN_VIEW);
}

TEST_F(ScreensAhead, TheRoleCreationsCreateButtonHasTheLoadingScreenShowAtOnce) {
    openLoginInAWindow();
    expectTapOnTheRoleCreationShowsAtOnce("createBtn", LoadingView::picturesShown(),
                                          EventType::OPEN_CLOSE_LOGIN_LODING_VIEW);
    EXPECT_TRUE(entersWorld());
}

TEST_F(ScreensAhead, NoPictureOfTheLoadingScreenIsHeldInTheWorld) {
    openLoginInAWindow();
    // Its pictures decoded ahead, as a player's are, so that a busy machine's decoding threads do not hold the way in.
    expectTapOnTheRoleCreationShowsAtOnce("createBtn", LoadingView::picturesShown(),
                                          EventType::OPEN_CLOSE_LOGIN_LODING_VIEW);
    ASSERT_TRUE(entersWorld());
    const PanelSlot* loading = PanelRegistry::findByEvent(EventType::OPEN_CLOSE_LOGIN_LODING_VIEW);
    ASSERT_TRUE(advanceUntil([loading] { return !loading->isOpen(); }));
    settle();
    // The logo, which the login shows too, was held by the cache alone: 0.4 MiB of the crowded city's. (The bar's
    // knob is drawn in the world too.)
    for (const char* picture : {"platform/loading.jpg", "platform/loginLogo.png"}) {
        EXPECT_EQ(TextureCache::getInstance().getReferenceCount(picture), 0) << picture;
    }
}

TEST_F(ScreensAhead, TheLoginKeepsItsPicturesForAReopeningUntilTheWorldBegins) {
    openLoginInAWindow();
    logIn("ann");
    ASSERT_TRUE(reachesRoleCreation());
    settle();
    ASSERT_FALSE(PanelRegistry::findByEvent(EventType::OPEN_CLOSE_LOGIN_VIEW)->isOpen());
    // Decoded and uploaded still, for the role creation's way back: a reopening takes them as they are.
    TextureCache& textures = TextureCache::getInstance();
    for (const std::string& picture : LoginView::picturesShown()) EXPECT_TRUE(textures.isKept(picture)) << picture;
    // The loading screen's pictures decoded ahead, as in the tests above, so that busy threads do not hold the way in.
    ASSERT_TRUE(decodedAhead(LoadingView::picturesShown()));
    tap("createBtn");
    ASSERT_TRUE(entersWorld());
    const PanelSlot* loading = PanelRegistry::findByEvent(EventType::OPEN_CLOSE_LOGIN_LODING_VIEW);
    ASSERT_TRUE(advanceUntil([loading] { return !loading->isOpen(); }));
    // No screen of the world shows them: the city's memory holds none of them.
    for (const std::string& picture : LoginView::picturesShown()) {
        EXPECT_FALSE(textures.isKept(picture)) << picture;
        EXPECT_EQ(textures.getReferenceCount(picture), 0) << picture;
    }
}

TEST_F(LoginRoad, AReconnectInTheWorldNeedsNoLoadingScreen) {
    int entries = 0;
    listen<EventType::GAME_ENTER>(this, [&] { ++entries; });
    openLogin();
    logIn("veteran");
    ASSERT_TRUE(entersWorld());
    server().dropConnections();
    ASSERT_TRUE(reaches("重连"));
    tap("重连");
    EXPECT_TRUE(entersWorld());
    EXPECT_TRUE(advanceUntil([&] { return entries == 2; })) << "the world is entered anew";
}

TEST_F(LoginRoad, ALostConnectionCostsNeitherTheTypedNameNorTheLoading) {
    openLogin();
    logIn("ann");
    ASSERT_TRUE(reaches("createBtn"));
    settle();
    tap("nameBox");
    Stage::getInstance().typeText("听雪");
    Stage::getInstance().pressKey(Key::Enter);
    server().dropConnections();
    advance(5);

    tap("createBtn");
    ASSERT_TRUE(reaches("percent"));
    server().dropConnections();
    ASSERT_TRUE(entersWorld());
    EXPECT_EQ(myRole().role_name(), "听雪");
}

TEST_F(LoginRoad, AReviewServerCreatesItsRolesOnItsOwnScreen) {
    openLogin(true);
    logIn("ann");
    ASSERT_TRUE(reaches("zshead"));
    settle();
    tap("createBtn");
    ASSERT_TRUE(entersWorld());
    EXPECT_TRUE(dataGlobal().isShenHeFu());
}

TEST_F(LoginRoad, AnExpiredCodeIsScannedAgain) {
    LaunchOptions::getInstance().platform = PlatformKind::Android;
    LaunchOptions::getInstance().channel = "saomabangding";
    startWorld();
    openPanel(EventType::OPEN_CLOSE_LOGIN_VIEW);
    const auto scanAndLogIn = [](const std::string& code) {
        DesktopApp::current().readClipboard = [code] { return code; };
        ASSERT_TRUE(reaches("扫一扫"));
        tap("扫一扫");
        advance(0.5);
        closePanel(EventType::OPEN_CLOSE_NOTICE_VIEW);
        tap("loginBtn");
    };
    scanAndLogIn("1|web|veteran|0|1|r|e|token|1");
    scanAndLogIn("1|web|veteran|0|1|r|e|token|0");
    EXPECT_TRUE(entersWorld());
}

TEST_F(LoginRoad, ALoginAfterAReconnectThatFindsNoRoleOffersTheWayBackRatherThanOpeningTheLoginOverTheWorld) {
    openLogin();
    logIn("veteran");
    ASSERT_TRUE(entersWorld());
    settle();
    bool restarted = false;
    NetManager::getInstance().login.rebootApp = [&restarted] { restarted = true; };

    deliver<moxproto::m_role_auth_toc>("");  // as the server answers a relogin of an account without a role
    settle();
    EXPECT_FALSE(find("createBtn")) << "no role creation over the world";
    EXPECT_FALSE(find("loginBtn"));
    ASSERT_TRUE(shows("该帐号在本服已无角色,是否返回登录页?"));
    EXPECT_FALSE(NetManager::getInstance().needautoconnect) << "the connection is given up";
    tap("确定");
    EXPECT_TRUE(restarted);
}

}  // namespace

}  // namespace loginRoadTest
