#include "features/login/account/LoginView.h"

#include <algorithm>
#include <initializer_list>

#include "base/Clock.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "engine/text/GlyphAtlas.h"
#include "features/login/LoginController.h"
#include "features/login/LoginRequests.h"
#include "features/login/LoginToast.h"
#include "features/login/account/AgreementBar.h"
#include "features/login/account/ChampionView.h"
#include "features/login/account/LoginRun.h"
#include "features/login/account/LoginToolView.h"
#include "features/login/account/QrLogin.h"
#include "features/login/account/SdkLogin.h"
#include "features/login/account/ServerBar.h"
#include "platform/bridges/Bridges.h"
#include "platform/bridges/Device.h"
#include "runtime/net/NetManager.h"
#include "runtime/sound/GameMusicManager.h"
#include "runtime/state/CommonConfig.h"
#include "runtime/state/Developer.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/state/Version.h"
#include "runtime/util/Dates.h"
#include "runtime/util/UserKeys.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditBox.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/BasePanel.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr size_t MAX_ACCOUNT_CHARACTERS = 50;
constexpr double FIRST_LIST_DELAY = 0.1;
constexpr char LAST_NAME_KEY[] = "lastLoginName";
constexpr std::array LOGIN_VIEW_OWN_TEXTURES{"platform/loginBj.jpg", "platform/logoBg.png", "platform/loginLogo.png",
                                             "platform/loginQQ.png", "platform/loginWX.png"};
/// Of those, what its first frame shows: its backdrop and logo.
constexpr std::array FIRST_FRAME_PICTURES{"platform/loginBj.jpg", "platform/loginLogo.png"};
constexpr std::string_view OWN_ATLAS = "allPlist/login.plist";

void checkDevelopDevice() {
    const std::string device = login::deviceNumber();
    if (std::string& uuid = Bridges::getInstance().UUID; !uuid.empty()) uuid = device;
    if (UpdateHelper::isDeveloperDevice(device)) dataGlobal().isDevelopDevice = true;
}

bool hasAccountBox() {
    return dataGlobal().isdebugPlatform() || gameGlobal().isWindows || LoginToolView::isWanted() ||
           isOneOf(dataGlobal().gamePlatForm, {"qudaoceshi", "xinbantiyan"});
}

/// The account of the publisher's SDK, in an edition that has one.
std::optional<std::string> publisherAccount() {
    if (const auto* sdk = Sdk::getCurSdk(); sdk && gameGlobal().isAndroid) return sdk->getUserName();
    if (gameGlobal().iosPlat && !dataGlobal().isNoSdkPlatform()) return SdkSkripUtil::getUid();
    return std::nullopt;
}

void scheduleNoonReminder() {
    const DateRecord now = DateUtil::getDate(Clock::unixSeconds());
    const int noon = now.hour < 12 ? 12 : 24 + 12;
    AndroidInteractive::setPushMessage({.title = "皇上，收装备啦！",
                                        .text = "皇上，离线挂机收获海量装备，赶紧上线收取！",
                                        .delaySeconds = (noon - now.hour) * 3600 - now.min * 60});
}

/// A debug build may name a fixed server in place of the list.
std::optional<ServerEntry> homeDebugServer() {
    const CommonConfig& config = commonConfig();
    const auto* server = gameGlobal().isDebug ? nth(config.servers, config.homeDebugIndex.value_or(0)) : nullptr;
    if (!server) return std::nullopt;
    return ServerEntry{.name = server->label, .ip = server->ip, .port = server->port};
}

}  // namespace

std::vector<std::string> LoginView::picturesShown() {
    return {std::begin(FIRST_FRAME_PICTURES), std::end(FIRST_FRAME_PICTURES)};
}

namespace {

/// Of the theme buttons, the faces, up and pressed.
void addFaces(std::vector<std::string>& pictures, std::initializer_list<ui::ThemeButton> buttons) {
    for (const ui::ThemeButton& button : buttons) {
        const ButtonPictures faces = button.pictures();
        pictures.insert(pictures.end(), {faces.normal, faces.pressed});
    }
}

/// By their names in the atlas.
std::vector<std::string> namesInTheAtlas(std::vector<std::string> pictures) {
    for (std::string& picture : pictures) {
        if (picture.starts_with('#')) picture.erase(0, 1);
    }
    return pictures;
}

}  // namespace

// What it shows of the shared atlas, named by the widgets that show them: the agreement's check box, ticked or not, the
// account box, the blue button of the editions' ways to an account (the switch of account, the developer's choice of
// platform) and the green one of the developer's stored accounts, up and pressed.
std::vector<std::string> LoginView::sharedPicturesShown() {
    const CheckBoxOptions box;
    std::vector<std::string> pictures{box.offPicture, box.onPicture, EditBoxOptions{}.background};
    addFaces(pictures, {ui::newBlueButton, ui::newGreen3Button});
    return namesInTheAtlas(std::move(pictures));
}

// What the panels that it opens itself show of it over the screen (its server list, its agreements, its notice board,
// its age note): their windows' frames, title bars and close buttons, their buttons' faces, and the backdrops and lines
// that their layouts name. Drawn from the small copy as well, they open in the frame of their tap; one not copied would
// have the whole atlas decoded after it, 8 MiB, and wait off the screen for it.
std::vector<std::string> LoginView::sharedPicturesOfItsPanels() {
    constexpr int SERVER_LIST_STYLE = 1, POPUP_STYLE = 2;
    constexpr const char* LAYOUTS_PICTURES[] = {"#common/middleBj.png", "#common/smalltitlebg.png",
                                                "#common/longline.png"};
    std::vector<std::string> pictures;
    addFaces(pictures, {ui::newYellow2Button, ui::newGreen2Button, ui::newRed2Button});
    for (const int style : {SERVER_LIST_STYLE, POPUP_STYLE}) {
        for (std::string& picture : BasePanel::sharedPicturesOf(style)) {
            if (std::ranges::find(pictures, picture) == pictures.end()) pictures.push_back(std::move(picture));
        }
    }
    pictures.insert(pictures.end(), std::begin(LAYOUTS_PICTURES), std::end(LAYOUTS_PICTURES));
    return namesInTheAtlas(std::move(pictures));
}

void LoginView::decodeAhead() {
    TextureCache& textures = TextureCache::getInstance();
    textures.setScreenBudget(TextureCache::LOGIN_SCREEN_BUDGET);
    textures.startWanting();
    for (const char* picture : FIRST_FRAME_PICTURES) textures.want(picture);
    if (const std::string texture = SpriteFrameCache::texturePathOf(OWN_ATLAS); !texture.empty())
        textures.want(texture);
    // Its own pictures in the frame that shows it; its panels' right after, copied by the same decoding.
    if (const std::string texture = SpriteFrameCache::texturePathOf(SHARED_ATLAS); !texture.empty()) {
        textures.wantInParts(texture, SpriteFrameCache::regionsIn(SHARED_ATLAS, sharedPicturesShown()),
                             SpriteFrameCache::regionsIn(SHARED_ATLAS, sharedPicturesOfItsPanels()));
    }
}

void LoginView::build() {
    checkDevelopDevice();
    if (Node* splash = Stage::getInstance().getRoot().findByName("logoBg")) splash->removeFromParent();
    if (isOneOf(dataGlobal().gamePlatForm, {"lomaxen_quindora_syjnew", "lomaxen_iosappstore_syjnew"})) {
        setText("ageLine", "本网络游戏适合年满16周岁以上的用户使用：请您确认已如实进行实名注册");
    }
    setText("healthLine",
            "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康"
            "生活。");
    sdkLogin_ = place("sdkLogin", Node::make<SdkLogin>(*this));
    agreement_ = place("agreement", Node::make<AgreementBar>([this] { doSDKLogin(); }));
}

void LoginView::onEnter() {
    // Its texts and its panels' are few: the common characters in the commonest style alone while it stands, and its
    // pictures within its own budget.
    Stage::getInstance().getGlyphs().limitCommonStyles(1);
    TextureCache::getInstance().setScreenBudget(TextureCache::LOGIN_SCREEN_BUDGET);
    GameMusicManager::playLoginMusic();
    if (LoginRun::getInstance().isAgreed) {
        doSDKLogin();
    } else {
        AgreementBar::openPopups();
    }
}

void LoginView::onExit() {
    if (auto* stage = Stage::existing()) stage->getGlyphs().limitCommonStyles(GlyphAtlas::ALL_COMMON_STYLES);
    GameMusicManager::stopMusic();
    if (auto* run = LoginRun::existing()) run->hasLeftLoginView = true;
    // Kept for a reopening (the role creation's way back), not decoded again; the world's entry lets go of them
    // (`LoadingView::onExit`).
    if (auto* textures = TextureCache::existing()) {
        for (const char* texture : LOGIN_VIEW_OWN_TEXTURES) textures->release(texture);
    }
}

void LoginView::doSDKLogin() {
    if (std::exchange(roadStarted_, true)) return;
    agreement_->setEnabled(false);
    if (sdkLogin_->start()) return;
    createContent();
    if (!gameGlobal().iosPlat && !dataGlobal().isQRLogin()) showNoticeView();
}

void LoginView::showNoticeView() {
    if (!gameGlobal().isDebug && !LoginRun::getInstance().hasLeftLoginView)
        openPanel(EventType::OPEN_CLOSE_NOTICE_VIEW);
}

void LoginView::createContent() {
    if (serverBar_) return;
    agreement_->setEnabled(true);
    place("ageBtn",
          ui::opensPanel(ui::newCustomButton("#login/cadpa.png"), EventType::OPEN_CLOSE_LOGIN_AGE_EXPLAIN_VIEW));
    setText("version", "当前版本:" + Version::getInstance().currentVersion);
    if (gameGlobal().isAndroid) scheduleNoonReminder();

    serverBar_ = place("serverBar", Node::make<ServerBar>());
    auto& champion = place("championView", Node::make<ChampionView>());
    serverBar_->selected.connect(champion,
                                 [&champion](const ServerEntry& server) { champion.requestChampion(server.ip); });

    if (dataGlobal().isQRLogin()) {
        qrLogin_ = place("qrLogin", Node::make<QrLogin>(*this));
        return;
    }
    loginName_ = GameUtil::getUserKey(LAST_NAME_KEY);
    if (hasAccountBox()) createAccountInput();
    if (LoginToolView::isWanted()) place("tool", Node::make<LoginToolView>(*this));
    place("loginBtn", ui::newCustomButton("#login/login.png", [this] { logIn(Consent::Required); }));
    sdkLogin_->addAccountButtons();

    serverBar_->answered.connect(*this, [this] { serverBar_->chooseInitialServer(); });
    if (const auto fixed = homeDebugServer()) {
        serverBar_->selectServer(dataGlobal().serverlist[fixed->name] = *fixed);
    } else {
        after(FIRST_LIST_DELAY, [this] { serverBar_->requestServerList(); });
    }
}

void LoginView::setLoginAllowed(bool allowed) {
    setShown({"serverBar", "loginBtn"}, allowed);
}

ServerBar& LoginView::serverBar() const {
    return *serverBar_;
}

void LoginView::createAccountInput() {
    if (LoginToolView::isWanted()) loginName_ = GameUtil::getLastLoginName();
    if (loginName_.empty()) loginName_ = selfDev().testname;
    place("account", ui::newEditBox({.text = loginName_,
                                     .placeholder = "登陆名称",
                                     .centered = true,
                                     .fontSize = 24,
                                     .color = ui::color::white,
                                     .background = "#login/field.png",
                                     .onEnded = [this](const std::string& typed) { onAccountEntered(typed); }}));
}

void LoginView::onAccountEntered(const std::string& typed) {
    if (utf8::length(typed) > MAX_ACCOUNT_CHARACTERS) {
        login::toast(HtmlUtil::format("账号名字不能超过{}个字符!", MAX_ACCOUNT_CHARACTERS));
    } else if (std::ranges::any_of(typed, [](unsigned char byte) { return byte > 127; })) {
        NotifyOnScreen::add("账号名字不能包含中文！");
    } else {
        return exeView(typed);
    }
    exeView("");
}

void LoginView::exeView(std::string_view account) {
    loginName_ = text::trim(account);
    if (auto* box = find<EditBox>("account")) box->setString(loginName_);
}

void LoginView::logIn(Consent consent) {
    if (const auto account = publisherAccount()) loginName_ = *account;
    if (const auto refusal = loginRefusal(consent)) return login::toast(HtmlUtil::escape(*refusal));

    const std::string& serverName = serverBar_->getCurrentServerInfo()->name;
    const auto serverId = login::serverIdOf(serverName);
    if (!serverId) gprint("服务器名称错误，分离不出服务器id");
    commonConfig().serverId = serverId.value_or(0);
    gameGlobal().server_name = serverName;
    auto& net = NetManager::getInstance();
    net.currentAccount = loginName_;

    const bool throughQq = dataGlobal().isAndroidQQPlatform();
    if (loginName_.empty() && !throughQq) return login::toast("登陆名不能为空");
    saveInfo();
    if (!NetManager::isNetAvailbale()) return net.loginLinkServerSocket();
    if (throughQq) return MsdkController::loginConnect(loginName_);
    LoginController::getInstance().sendAuthRequest(loginName_);
}

std::optional<std::string> LoginView::loginRefusal(Consent consent) const {
    const auto& server = serverBar_->getCurrentServerInfo();
    if (commonConfig().ip.empty() || !server) return "请先选择服务器";
    const LoginRun& run = LoginRun::getInstance();
    if (consent == Consent::Required && !run.isAgreed) return run.gateText;
    return login::refusalOf(server->name);
}

void LoginView::saveInfo() {
    if (loginName_ != GameUtil::getLastLoginName()) {
        GameUtil::clearLastLoginServerList();
        GameUtil::clearAllServerHeroInfo();
    }
    if (gameGlobal().isDebug) LoginToolView::rememberAccount(loginName_);
    GameUtil::setUserKey(LAST_NAME_KEY, loginName_);
    LoginController::getInstance().currentSelectServerName = serverBar_->getCurrentServerInfo()->name;
}

void LoginView::showQRScanView() {
    if (qrLogin_) qrLogin_->showQRScanView();
}

void LoginView::onScanResultHandler(const std::string& accountString) {
    if (qrLogin_) qrLogin_->onScanResultHandler(accountString);
}
