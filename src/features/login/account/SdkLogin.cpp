/*
 * Carries the player through a publisher's login on Android or iOS. start() decides whether a
 * cover is needed; if so, the SDK is awaited, asked to log in, and its login callback ends in
 * onLoggedIn, which takes the cover away. On Android the init callback and a time limit both lead
 * to preLogin, and initSuccCalled_ lets only the first through. The account buttons belong to the
 * content and follow ANDROID_SDK_LOGIN_RESULT through setBtnState.
 */
#include "features/login/account/SdkLogin.h"

#include "features/login/account/LoginRun.h"
#include "features/login/account/LoginView.h"
#include "platform/bridges/Bridges.h"
#include "runtime/events/BridgeEvents.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/UserKeys.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"
#include "ui/windows/WaitingView.h"

namespace {

// How long an SDK may take to initialise, in seconds.
constexpr double ANDROID_INIT_LIMIT = 1, BAIDU_INIT_LIMIT = 3, IOS_INIT_LIMIT = 10;
constexpr float SPLASH_HOLD = 1.5f, SPLASH_FADE = 0.3f;
constexpr char LOGIN_KIND_KEY[] = "lastFusionLoginPlatform";

bool isReturning() {
    return LoginRun::getInstance().hasLeftLoginView;
}

// The kind is stored so that addTencentButtons can repeat the same login without a tap the next
// time.
void loginWith(PublisherSdk& sdk, const std::string& kind) {
    sdk.login(kind);
    GameUtil::setUserKey(LOGIN_KIND_KEY, kind);
}

}  // namespace

bool SdkLogin::start() {
    const DataGlobal& edition = dataGlobal();
    if (isReturning()) return false;
    if (gameGlobal().iosPlat) {
        if (edition.isNoSdkPlatform()) return false;
        startIos();
        return true;
    }
    auto* sdk = Sdk::getCurSdk();
    // These editions log in through controls in the screen's own content, so a cover would stand
    // in front of them.
    const bool hasOwnButtons =
        edition.isQRLogin() || edition.isAndroidQQPlatform() || edition.isAndroidFusionQQPlatform();
    if (!sdk || !gameGlobal().isAndroid || hasOwnButtons) return false;
    startAndroid(*sdk);
    return true;
}

void SdkLogin::startAndroid(PublisherSdk& sdk) {
    cover_ = addCover("cover", "platform/loginBj.jpg");
    // Reset for each run, because a logout can bring the player here again and preLogin would
    // otherwise return at once.
    initSuccCalled_ = false;
    sdk.setLoginCallback(*this, [this] { onLoggedIn(); });
    if (sdk.isInit()) return preLogin(sdk);
    if (dataGlobal().isAndroidBaiduPlatform()) return showBaiduSplash(sdk);
    const auto goOn = [this, &sdk] { preLogin(sdk); };
    sdk.setInitCallback(*this, goOn);
    // An SDK that never reports its initialisation holds the player up for one second only; then
    // login is tried anyway.
    after(ANDROID_INIT_LIMIT, goOn);
}

void SdkLogin::showBaiduSplash(PublisherSdk& sdk) {
    cover_->setVisible(false);
    Node& splash = addCover("splash", "platform/logoBg.png");
    // May run twice, once after the fade and once at the limit. By the second time a quick login
    // may have removed the cover, hence the check.
    const auto goOn = [this, &sdk] {
        removeChildByName("splash");
        if (cover_) cover_->setVisible(true);
        preLogin(sdk);
    };
    // With init after 0.5 s the splash is gone at 0.5 + 1.5 + 0.3 = 2.3 s. With init after 2 s the
    // fade would end at 3.8 s, so the limit of 3 s cuts it short.
    sdk.setInitCallback(splash, [&splash, goOn] {
        splash.runAction(act::sequence(act::delay(SPLASH_HOLD), act::fadeOut(SPLASH_FADE), act::call(goOn)));
    });
    after(BAIDU_INIT_LIMIT, goOn);
}

void SdkLogin::preLogin(PublisherSdk& sdk) {
    if (std::exchange(initSuccCalled_, true)) return;
    // The button lets the player ask again after a login that was broken off; without it a spinner
    // shows that the SDK is at work.
    if (cover_ && sdk.needLoginBtn()) {
        place(*cover_, "sdkLoginBtn", ui::newCustomButton("#login/login.png", [&sdk] { sdk.login(); }));
    } else {
        startWaiting();
    }
    sdk.login();
    screen_.createContent();
}

void SdkLogin::startIos() {
    cover_ = addCover("cover", "platform/loginBj.jpg");
    SdkSkripUtil::setLoginCallback(*this, [this] { onLoggedIn(); });
    startWaiting();
    if (SdkSkripInterface::isInit()) return SdkSkripInterface::doLogin();
    // The poll stops itself before it logs in, so that doLogin is called once.
    iosPoll_ = every(0, [this] {
        if (!SdkSkripInterface::isInit()) return;
        iosPoll_.stop();
        SdkSkripInterface::doLogin();
    });
    // Checks again when the ten seconds are over: an SDK that was ready after nine has already
    // been sent to doLogin, and nothing happens here.
    after(IOS_INIT_LIMIT, [] {
        if (!SdkSkripInterface::isInit()) SdkSkripUtil::exitGame("长时间等待无法进入，请重启游戏");
    });
}

void SdkLogin::onLoggedIn() {
    stopWaiting();
    ui::removeSelf(cover_);
    screen_.createContent();
    LoginView::showNoticeView();
}

Node& SdkLogin::addCover(std::string_view name, std::string_view picture) {
    Node& cover = place(name, ui::newSpr(picture));
    cover.setTouchHandler({});
    return cover;
}

void SdkLogin::startWaiting() {
    // One spinner at a time: a second would overwrite the handle through which stopWaiting removes
    // the first.
    if (!spinner_ && !gameGlobal().G_isIosAuditPackage) spinner_ = WaitingView::show();
}

void SdkLogin::stopWaiting() {
    ui::removeSelf(spinner_);
}

void SdkLogin::addAccountButtons() {
    auto* sdk = Sdk::getCurSdk();
    if (!sdk) return;
    const DataGlobal& edition = dataGlobal();
    const bool windows = gameGlobal().isWindows;
    // A fusion QQ edition on Windows gets neither set of buttons, since the second branch excludes
    // Windows too.
    if (edition.isAndroidQQPlatform() || (edition.isAndroidFusionQQPlatform() && !windows)) {
        addTencentButtons(*sdk);
    } else if (!windows && !edition.isAndroidUCPlatform() && !edition.isAndroidHolbexPlatform()) {
        addSwitchButton(*sdk);
    }
    listen<EventType::ANDROID_SDK_LOGIN_RESULT>([this](const SdkLoginResult& result) { setBtnState(result.flag); });
}

void SdkLogin::addTencentButtons(PublisherSdk& sdk) {
    place("switchBtn", ui::newBlueButton("切换帐号", [this, &sdk] {
              setBtnState(false);
              sdk.logout();
          }));
    place("qqBtn", ui::newCustomButton("platform/loginQQ.png", [&sdk] {
              if (gameGlobal().isAndroid) return loginWith(sdk, "qq");
              // Off Android no SDK login is started; the event reports success directly, and
              // setBtnState then allows the login.
              dispatchEvent<EventType::ANDROID_SDK_LOGIN_RESULT>({.flag = true});
          }));
    place("weixinBtn", ui::newCustomButton("platform/loginWX.png", [&sdk] { loginWith(sdk, "weixin"); }));
    setBtnState(false);
    if (const std::string kind = GameUtil::getUserKey(LOGIN_KIND_KEY); !kind.empty()) {
        // Deferred, because addAccountButtons starts to listen for the login result only after
        // this method has returned.
        after(0, [&sdk, kind] { sdk.login(kind); });
    }
}

void SdkLogin::addSwitchButton(PublisherSdk& sdk) {
    place("switchBtn", ui::newBlueButton("切换帐号", [&sdk] { sdk.logout(); }));
    sdk.setLogoutCallback(*this, [this, &sdk] {
        setBtnState(false);
        if (sdk.needLoginBtn()) startAndroid(sdk);
    });
    // On the first visit the login stays barred until a result arrives; a player who comes back is
    // still logged in.
    setBtnState(isReturning());
}

void SdkLogin::setBtnState(bool loggedIn) {
    screen_.setLoginAllowed(loggedIn);
    if (find("switchBtn")) setShown({"switchBtn"}, loggedIn);
    // The two QQ and WeChat buttons are placed together, so finding one is enough. Editions with
    // only the switch button skip this line.
    if (find("qqBtn")) setShown({"qqBtn", "weixinBtn"}, !loggedIn);
}
