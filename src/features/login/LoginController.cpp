/*
 * Drives the way from an account name into the world, step by step as the server's replies arrive.
 * An accepted login leads to the role's creation or to loading, and a created role leads to
 * loading too. The role's data comes in a message of its own, before or after the client is ready
 * for it, so it waits in pendingRoleData_ until setGameInfo applies it. The map is entered once
 * loading has ended and applyRole has set both role and bag. Logins after a reconnect take the
 * same path, but gameGlobal().loaded keeps the loading screen away.
 */
#include "features/login/LoginController.h"

#include "base/Log.h"
#include "base/Text.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "engine/text/GlyphAtlas.h"
#include "features/login/LoginEvents.h"
#include "features/login/LoginRequests.h"
#include "features/login/LoginToast.h"
#include "features/login/account/LoginView.h"
#include "features/login/createRole/CreateRoleForShenheView.h"
#include "features/login/createRole/CreateRoleView.h"
#include "features/login/loading/LoadingView.h"
#include "features/login/notices/AgreementView.h"
#include "features/login/notices/NoticeInfoview.h"
#include "features/login/servers/SelectServerView.h"
#include "game/items/BagModel.h"
#include "game/packages/FirstLoadingView.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneModule.h"
#include "game/scene/SceneView.h"
#include "game/settings/SettingModel.h"
#include "platform/MessageDispatcher.h"
#include "platform/bridges/Bridges.h"
#include "proto/login.send.h"
#include "proto/setting.pb.h"
#include "proto/system.pb.h"
#include "runtime/net/NetManager.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/UserKeys.h"
#include "ui/basics/Atlases.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int POPUP_Z = 1001;
constexpr int AUTH_ERROR_SCAN_AGAIN = 3003;
constexpr char NO_ROLE_ANY_MORE[] = "该帐号在本服已无角色,是否返回登录页?";
constexpr double READY_POLL_SECONDS = 0.2;

PanelRules onFullLayer(std::vector<std::string> atlases, int zOrder = 0) {
    return {.atlases = std::move(atlases), .layer = LayerManager::fullLayer, .zOrder = zOrder};
}

// An accepted login carries these settings in its reason, separated by semicolons. Positions count
// from one: "1;0;2;x;3" gives the creation type 1 and a ShenHeConfig of 0, 2, "x" and 3. A missing
// or unreadable number becomes 0, and a reason without a semicolon leaves shenHeConfig as it was.
void readReviewSettings(const std::string& reason) {
    const auto fields = text::split(reason, ";");
    const auto number = [&fields](int position) {
        const auto* field = nth(fields, position);
        return static_cast<int>(field ? text::toInt(*field).value_or(0) : 0);
    };
    if (!fields.empty()) dataGlobal().createRole_type = number(1);
    const std::string chatOffset = nth(fields, 4) ? *nth(fields, 4) : "";
    if (fields.size() > 1) dataGlobal().shenHeConfig = ShenHeConfig{number(2), number(3), chatOffset, number(5)};
}

// Looks at the review state at the time of the call, so an auth reply has to go through
// readReviewSettings first; otherwise the wrong one of the two screens could be opened or closed.
EventType createRoleEvent() {
    return dataGlobal().isShenHeFu() ? EventType::OPEN_CLOSE_CREATE_ROLE_SHENHE_VIEW
                                     : EventType::OPEN_CLOSE_CREATE_ROLE_VIEW;
}

bool hasRoleAndBag() {
    return dataGlobal().role && dataGlobal().bag;
}

}  // namespace

// Ties each screen to the event that opens and closes it. The login and loading screens also name
// their pictures, so that these can be decoded before the screen opens.
struct LoginController::Screens {
    PanelOpener<LoginView> login;
    PanelOpener<CreateRoleView> createRole;
    PanelOpener<CreateRoleForShenheView> createRoleShenhe;
    PanelOpener<LoadingView> loading;
    PanelOpener<SelectServerView> selectServer;
    PanelOpener<NoticeInfoview> notice;
    PanelOpener<AgreementView> agreement;
    PanelOpener<AgreementView2> agreement2;
    PanelOpener<AgreementView3> agreement3;
    PanelOpener<LoginAgeExplainView> ageExplain;

    Screens() {
        using enum EventType;
        PanelRules loginRules = onFullLayer({"login", "selectServer"});
        loginRules.picturesAhead = LoginView::picturesShown;
        login.opensOn(OPEN_CLOSE_LOGIN_VIEW, std::move(loginRules));
        createRole.opensOn(OPEN_CLOSE_CREATE_ROLE_VIEW, onFullLayer({"createRole"}));
        createRoleShenhe.opensOn(OPEN_CLOSE_CREATE_ROLE_SHENHE_VIEW, onFullLayer({"platform/createRoleShenhe.plist"}));
        PanelRules loadingRules = onFullLayer({"login"});
        loadingRules.picturesAhead = LoadingView::picturesShown;
        loading.opensOn(OPEN_CLOSE_LOGIN_LODING_VIEW, std::move(loadingRules));
        selectServer.opensOn(OPEN_CLOSE_SELECT_SERVER_VIEW, onFullLayer({"selectServer"}));
        PanelRules noticeRules = onFullLayer({"notice"}, POPUP_Z);
        noticeRules.gate = [](const OpenCloseRequest&) { return !gameGlobal().G_isIosAuditPackage; };
        notice.opensOn(OPEN_CLOSE_NOTICE_VIEW, std::move(noticeRules));
        agreement.opensOn(OPEN_CLOSE_AGREEMENT_VIEW, onFullLayer({"notice"}, POPUP_Z));
        agreement2.opensOn(OPEN_CLOSE_AGREEMENT_VIEW2, onFullLayer({"notice"}, POPUP_Z));
        agreement3.opensOn(OPEN_CLOSE_AGREEMENT_VIEW3, onFullLayer({"notice"}, POPUP_Z));
        ageExplain.opensOn(OPEN_CLOSE_LOGIN_AGE_EXPLAIN_VIEW, onFullLayer({"login"}, POPUP_Z));
    }
};

// Both are defined here, where Screens and the role message are complete types: the unique_ptr
// members need that to delete what they own, and the header only declares the two.
LoginController::LoginController() = default;
LoginController::~LoginController() = default;

void LoginController::init() {
    // A second call would bind the screens and register the handlers again, so it ends here.
    if (screens_) return;
    screens_ = std::make_unique<Screens>();

    onMessage<moxproto::m_role_gen_name_toc>(
        [](const moxproto::m_role_gen_name_toc& reply) { dispatchEvent<EventType::ROLE_NAME_RECEIVED>(reply.name()); });
    onMessage(&LoginController::createRoleHandler, Refusal::Handled);
    onMessage(&LoginController::roleInfoHandler, Refusal::Handled);
    onMessage(&LoginController::roleAuthInfoHandler, Refusal::Handled);
    onMessage(&LoginController::system_error_changeHandler);
    onMessage<moxproto::m_qr_code_auth_toc>([] { gprint("the QR-code login was received"); });
    onMessage<moxproto::m_platform_activity_disable_toc>([](const moxproto::m_platform_activity_disable_toc& message) {
        SettingModel::getInstance().savePlatSetting(message);
    });
    onMessage<moxproto::m_agent_activity_disable_toc>([](const moxproto::m_agent_activity_disable_toc& message) {
        SettingModel::getInstance().saveAgentSetting(message);
    });

    auto& link = NetManager::getInstance().login;
    link.sendReloginRequest = guard([this](const std::string& account) { sendReloginRequest(account); });
    link.sendQRCodeReloginRequest = guard([this] { sendQRCodeReloginRequest(); });
    MessageDispatcher::getInstance().handlers.loginInput =
        guard([this](const std::string& account) { exeView(account); });
    Bridges::phone().scanned.connect(*this, [this](const std::string& scanned) { onScanResultHandler(scanned); });
}

// Needs init to have run, since screens_ is used without a check.
LoginView* LoginController::getLoginView() const {
    return screens_->login.get();
}

void LoginController::exeView(const std::string& account) {
    if (auto* view = getLoginView()) view->exeView(account);
}

void LoginController::onScanResultHandler(const std::string& accountString) {
    if (auto* view = getLoginView()) view->onScanResultHandler(accountString);
}

void LoginController::sendAuthRequest(std::string_view accountName) {
    // The copy is made before lastAuthAccount_ is assigned, as resendAuthRequest passes a view of
    // that very string. The trimmed name is what a resend repeats and what roleAuthInfoHandler
    // compares with the last login.
    const std::string account(text::trim(accountName));
    if (account.empty()) return login::toast("用户名不能为空");
    lastAuthAccount_ = account;
    ProtoManager::send(login::authRequest(account));
    loadingComesSoon();
}

void LoginController::sendQRCodeAuthRequest() {
    if (!qrCodeParam) return logWarning("no QR code has been scanned");
    ProtoManager::send(login::qrAuthRequest(*qrCodeParam));
    loadingComesSoon();
}

void LoginController::loadingComesSoon() {
    // The screens that follow (the role's creation, the loading screen, the world) draw the common characters in every
    // common style, which the login screen leaves out: rasterised while the server answers, not in their first frames.
    Stage::getInstance().getGlyphs().limitCommonStyles(GlyphAtlas::ALL_COMMON_STYLES);
    // An accepted login with a role opens the loading screen: its pictures are decoded while the server answers, so
    // that its first frame shows them. Not while the login screen stands, whose memory they would raise by a
    // backdrop; nor at a login after a reconnect, into the world that is loaded already.
    if (!gameGlobal().loaded) PanelsAhead::opensSoon(screens_->loading, {});
    // So do the shared atlas's other pictures, of which the login screen holds a small copy of its own alone: where
    // pictures are decoded ahead at all, as the loading screen's are. A client that decodes nothing ahead has it
    // decoded by the first frame that draws it. The screens from here on are the world's, with the world's room.
    TextureCache& textures = TextureCache::getInstance();
    textures.setScreenBudget(TextureCache::WORLD_BUDGET);
    const std::string shared = SpriteFrameCache::texturePathOf(LoginView::SHARED_ATLAS);
    if (!shared.empty()) textures.want(shared);
}

// A blocked relogin is dropped silently. sendAuthRequest does not look at the flag, so a login
// asked for directly still goes out.
void LoginController::sendReloginRequest(const std::string& accountName) {
    if (!reloginBlocked_) sendAuthRequest(accountName);
}

void LoginController::sendQRCodeReloginRequest() {
    if (!reloginBlocked_) sendQRCodeAuthRequest();
}

void LoginController::sendRoleNameRequest(int sex) {
    send::m_role_gen_name_tos(sex);
}

void LoginController::sendCreateRoleRequest(std::string_view name, int sex, int category) {
    if (text::trim(name).empty()) return login::toast("角色名不能为空");
    // The reply is read for success and reason alone, so the category is kept for the record that
    // createRoleHandler writes.
    newRoleCategory_ = category;
    ProtoManager::send(login::createRoleRequest(std::string(text::trim(name)), sex, category));
}

// The order matters: the review settings come before anything that asks isShenHeFu or
// createRoleEvent, and a reconnect without a role is sorted out before any screen opens. After
// that, no role means the creation screen and an existing one means loading, which a loaded world
// skips. The login screen closes last, on both ways.
void LoginController::roleAuthInfoHandler(const moxproto::m_role_auth_toc& reply) {
    if (reply.err_code() != 0) return onAuthRefused(reply);
    gameGlobal().systemErrorNo.reset();
    gameGlobal().isLogined = true;
    DataGlobal::setAgentName(reply.agent_name());
    readReviewSettings(reply.reason());
    if (dataGlobal().isShenHeFu()) ui::usePlist(*this, "platform/commonShenhe.plist");

    // A login after a reconnect, into a world that is loaded already: an account without a role here (the server
    // lost it, or the login went to another account) cannot go back into this world, and the role creation, and
    // the login screen behind its back button, would open over it while the world still answers underneath.
    if (gameGlobal().loaded && reply.role_infos().empty()) {
        return NetManager::getInstance().offerReturnToLogin(NO_ROLE_ANY_MORE);
    }
    if (reply.role_infos().empty()) {
        openPanel(createRoleEvent());
    } else {
        // The stored servers and heroes belong to the account that logged in last. For another
        // account they are cleared before the current server is saved, as clearing afterwards
        // could take the new entry with it.
        if (lastAuthAccount_ != text::trim(GameUtil::getLastLoginName())) {
            GameUtil::clearLastLoginServerList();
            GameUtil::clearAllServerHeroInfo();
        }
        GameUtil::saveCurrServerToRecentList(currentSelectServerName);
        // The role may have been made just before the connection was lost.
        closePanel(createRoleEvent());
        if (!gameGlobal().loaded) startNextLoading();
    }
    closePanel(EventType::OPEN_CLOSE_LOGIN_VIEW);
}

void LoginController::onAuthRefused(const moxproto::m_role_auth_toc& reply) {
    // The loading screen that the request had decoded ahead does not come: its pictures go until the next login.
    PanelsAhead::opensNoMore(screens_->loading);
    // Here the reason is a keyword, not a text for the player, and starts the check for a forced
    // reinstall. Any other reason is shown, escaped so that markup characters in it appear as
    // text.
    if (reply.reason() == "upgrade") {
        checkForcedReinstall();
    } else {
        login::toast(HtmlUtil::escape(reply.reason()));
    }
    if (reply.err_code() == AUTH_ERROR_SCAN_AGAIN && getLoginView()) getLoginView()->showQRScanView();
}

// Nothing is stored until the server has accepted the role, so a refusal leaves the records and
// the creation screen as they are for another try. An accepted role is recorded with the category
// of the request and level 1. roleCreatedThisRun_ later adds a further report to the publisher.
void LoginController::createRoleHandler(const moxproto::m_role_add_toc& reply) {
    if (!reply.succ()) return login::toast(HtmlUtil::escape(reply.reason()));
    gameGlobal().isNewRole = true;
    roleCreatedThisRun_ = true;
    GameUtil::saveCurrServerToRecentList(currentSelectServerName);
    GameUtil::saveCurrHeroInfoToRecord(currentSelectServerName, newRoleCategory_, 1);
    startNextLoading();
    closePanel(createRoleEvent());
}

// The message is copied because it may have to outlive this call: before the first setGameInfo it
// waits in pendingRoleData_, where a newer one replaces it, and afterwards it is applied at once.
// Message handling that is switched off here stays off until finishLoading.
void LoginController::roleInfoHandler(const moxproto::m_role_chose_toc& reply) {
    if (!reply.succ()) return login::toast(HtmlUtil::escape("账号" + lastAuthAccount_ + "数据错误"));
    // Once loading has ended, nothing would switch the handling on again.
    if (!SceneModule::alreadyEnterGame() && !startRequested_) ProtoManager::disableHandler();
    gameGlobal().real_server_id = reply.server_id();
    if (text::contains(dataGlobal().gamePlatForm, "fimbo")) {
        gameGlobal().ori_server_id = reply.role_details().base().server_id();
    }
    dataGlobal().reloginToken = reply.relogin_token();
    pendingRoleData_ = std::make_unique<moxproto::m_role_chose_toc>(reply);
    if (gameInfoReady_) setGameInfo();
}

// An existing FirstLoadingView carries on with the loading itself; the login's own loading screen
// opens only without one.
void LoginController::startNextLoading() {
    if (FirstLoadingView::hasIntance()) return FirstLoadingView::getInstance().checkNextLoading();
    openPanel(EventType::OPEN_CLOSE_LOGIN_LODING_VIEW);
}

// Moving the message out empties pendingRoleData_, so each role is applied once, and a call
// without a new one only sets the flags. A start that was asked for earlier is repeated here, now
// that the role is known. The publisher hears of roles handed over before the game is entered, not
// of those that follow a reconnect in the world.
void LoginController::setGameInfo() {
    gameInfoReady_ = true;
    dataGlobal().codeLoaded = true;
    const auto role = std::move(pendingRoleData_);
    if (!role) return;
    applyRole(*role);
    if (auto* loading = screens_->loading.get()) loading->additional(role->role_details());
    if (startRequested_) startGame();
    if (!SceneModule::alreadyEnterGame()) reportEntryToPublisher();
}

// Copies the message into the shared state and the models. Setting role and bag ends the waiting
// in finishLoading and lets startGame through. Of the bags, only the main one passes on its grid
// number.
void LoginController::applyRole(const moxproto::m_role_chose_toc& role) {
    const auto& details = role.role_details();
    DataGlobal& data = dataGlobal();
    data.lastGoldNum = details.attr().gold();
    data.lastBindGoldNum = details.attr().gold_bind();
    data.myCategory = details.attr().category();
    data.mySex = details.base().sex();
    data.myId = details.base().role_id();

    GameGlobal& game = gameGlobal();
    game.serverTime = game.serverTime_misc = role.server_time();
    game.openedTime = role.opened_time();
    game.last_levelup_time = details.ext().last_offline_time();

    data.role = &RoleModel::getInstance();
    data.role->setRoleDetail(details);
    GameUtil::saveCurrHeroInfoToRecord(currentSelectServerName, details.attr().category(), details.attr().level());
    data.bag = &BagModel::getInstance();
    for (const auto& bag : role.bags()) {
        if (bag.bag_id() == BAG_ID_MAIN) data.bag->setBagGrid(bag.grid_number());
    }
}

// On iOS one callback is the whole report. On Android with an SDK, an existing role makes two
// calls, enterGameCallback and submitGameRoleInfo, and a role created in this run adds a third
// with data_type 1. Elsewhere nothing is reported.
void LoginController::reportEntryToPublisher() const {
    if (gameGlobal().iosPlat) return SdkSkripUtil::enterGameCallback();
    auto* sdk = Sdk::getCurSdk();
    if (!sdk || !gameGlobal().isAndroid) return;
    sdk->enterGameCallback();
    sdk->submitGameRoleInfo();
    if (roleCreatedThisRun_) sdk->submitGameRoleInfo({{"data_type", "1"}});
}

// Loading may end before the role has been applied, so this looks again every 0.2 seconds. Only
// then is the message handling that roleInfoHandler switched off switched on again, and the game
// started.
void LoginController::finishLoading() {
    if (!hasRoleAndBag()) {
        after(READY_POLL_SECONDS, &LoginController::finishLoading);
        return;
    }
    ProtoManager::enableHandler();
    startGame();
}

void LoginController::startGame() {
    // Set before the check, so that a start without a role is remembered: the player is asked to
    // wait, and setGameInfo calls startGame again when the role comes.
    startRequested_ = true;
    if (!hasRoleAndBag()) return login::toast("等待中，请稍后");
    const auto& place = myRole().loginPlace();
    SceneView::getInstance().preEnterMap(place.map_id(), place.pos().tx(), place.pos().ty());
}

FEATURE_ENTRY(LoginController)
