/*
 * Logs in with an account string taken from a scanned QR code or from storage. Either source goes
 * through `useAccount`, which clears the earlier account, parses the string and requests the
 * server list. The list's answer brings back the buttons and selects the server named in the code,
 * and only then is the login name set. The login button hands the parsed account to
 * `LoginController`, which sends the request.
 */
#include "features/login/account/QrLogin.h"

#include "base/Log.h"
#include "base/Text.h"
#include "features/login/LoginController.h"
#include "features/login/LoginToast.h"
#include "features/login/account/LoginRun.h"
#include "features/login/account/LoginView.h"
#include "features/login/account/ServerBar.h"
#include "platform/bridges/Bridges.h"
#include "platform/storage/Credentials.h"
#include "platform/storage/UserDefault.h"
#include "runtime/net/NetManager.h"
#include "runtime/state/CommonConfig.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/Buttons.h"
#include "ui/text/HtmlUtil.h"

namespace {

constexpr char ACCOUNT_KEY[] = "qrlogin_accountinfo";
constexpr int DEBUG_SERVER_PORT = 6228;

/// Older clients kept the string among the plain settings.
std::optional<std::string> getAccountInfo() {
    // A plain value wins over the one in `Credentials` and is moved there. It is removed only once
    // the store has succeeded, so a failure loses nothing and the move is tried again next time.
    auto plain = UserDefault::find(ACCOUNT_KEY);
    if (!plain || plain->empty()) return Credentials::find(ACCOUNT_KEY);
    if (Credentials::store(ACCOUNT_KEY, *plain)) UserDefault::remove(ACCOUNT_KEY);
    return plain;
}

/// Tells the player where the code is, and starts the scanner.
class ScanLoginView : public BaseLayer {
public:
    ScanLoginView() : BaseLayer({.touches = Touches::Everywhere}) {}

protected:
    void build() override {
        setText("hint", "点击下方“扫一扫”按钮，再次扫描页游“手机登录”按钮界面中的二维码即可登录手机端游戏");
        place("scanBtn", ui::newButton({.pictures = {"#scanLogin/btn.png"}, .caption = "扫一扫"})).onClick([] {
            // The scan's result does not come back here but through
            // `QrLogin::onScanResultHandler`.
            if (gameGlobal().isAndroid) return AndroidInteractive::startScanQRLogin();
            gprint("当前扫码只支持安卓平台");
        });
    }
};

}  // namespace

void QrLogin::build() {
    place("qrChangeAccountBtn", ui::newBlueButton("切换帐号", [this] { showQRScanView(); }));
    place("loginBtn", ui::newCustomButton("#login/login.png", [this] { onQRLoginBtnClickedHandler(); }));
    showQRBtn(false);
    // Connected before `useAccount` requests the list, so that its answer finds a listener.
    screen_.serverBar().answered.connect(*this, [this] { onQRServerListBack(); });
    if (const auto stored = getAccountInfo()) return useAccount(*stored);
    showQRScanView();
}

void QrLogin::showQRScanView() {
    NetManager::getInstance().stopAutoReconnect();
    showQRBtn(false);
    removeChildByName("scanView");
    // The view is placed only if its atlas could be borrowed, and it then keeps the subscription,
    // so the pictures last as long as the view does.
    if (Subscription atlas = ui::borrowPlists({"scanLogin"})) {
        place("scanView", Node::make<ScanLoginView>()).keep(std::move(atlas));
    }
}

void QrLogin::onScanResultHandler(const std::string& accountString) {
    // A failed store does not stop this login; the account is just not there to be reused at the
    // next start.
    if (!Credentials::store(ACCOUNT_KEY, accountString)) logWarning("the scanned account could not be stored");
    useAccount(accountString);
}

void QrLogin::useAccount(const std::string& accountString) {
    // Nothing of the earlier account may stay, or the new token could go to its server.
    screen_.serverBar().forgetServers();
    screen_.setLoginName("");
    LoginController::getInstance().qrCodeParam.reset();

    // Must be set before the list is requested, because `setQRDefaultServer` looks for this
    // account's server in the answer.
    qrParam_ = QRAccountInfo::parse(accountString);
    commonConfig().platform_name = qrParam_->platform_name;
    screen_.serverBar().requestServerList();
}

void QrLogin::onQRServerListBack() {
    removeChildByName("scanView");
    showQRBtn(true);
    // `exchange` returns the old flag, so only the first answer opens the notices; later ones, as
    // after a change of account, do not.
    if (!std::exchange(showNoticeViewOnce_, true)) LoginView::showNoticeView();
    setQRDefaultServer();
}

void QrLogin::setQRDefaultServer() {
    const ServerListAnswer* servers = screen_.serverBar().serverList();
    if (!qrParam_ || !servers) return gprint("no account or no server list yet");
    const auto* listed = findIf(servers->list, [this](const ServerEntry& server) {
        // A listed name without an id never matches, since an empty optional differs from any
        // number.
        return login::serverIdOf(server.name) == qrParam_->server_id;
    });
    if (!listed) return login::toast(HtmlUtil::escape(dataGlobal().server_maintain_str));
    if (const auto refusal = login::refusalOf(listed->name)) return login::toast(HtmlUtil::escape(*refusal));

    // A copy, so that the debug address and port do not change the entry in the server list.
    ServerEntry server = *listed;
    if (gameGlobal().isDebug) {
        server.ip = "debug." + gameGlobal().donmain_url;
        server.port = DEBUG_SERVER_PORT;
    }
    commonConfig().serverId = qrParam_->server_id;
    // `useAccount` emptied the name, and each early return above leaves it empty, so the login
    // button refuses until a usable server has been found.
    screen_.setLoginName(qrParam_->account_name);
    screen_.serverBar().selectServer(server);
}

void QrLogin::onQRLoginBtnClickedHandler() {
    if (commonConfig().ip.empty()) return login::toast("请先选择服务器!");
    if (screen_.getLoginName().empty()) return login::toast("登录名不能为空");
    if (!LoginRun::getInstance().isAgreed) return login::toast(ONE_LINK_GATE_TEXT);
    auto& controller = LoginController::getInstance();
    // Set ahead of the network check, so the controller holds the account on both paths, the
    // direct request and the socket connection.
    controller.qrCodeParam = qrParam_;
    if (NetManager::isNetAvailbale()) return controller.sendQRCodeAuthRequest();
    NetManager::getInstance().loginLinkServerSocket();
}

void QrLogin::showQRBtn(bool shown) {
    setShown({"qrChangeAccountBtn", "loginBtn"}, shown);
    screen_.serverBar().setVisible(shown);  // the prompt stands in its place
}

// Reads the fields by position and keeps five of the nine. "1|p|tom|2|35|7|x|tok|99" gives
// platform p, account tom, server 35, token tok and expiry 99.
QRAccountInfo QRAccountInfo::parse(std::string_view accountString) {
    // The order is that of the scanned string; moving an entry would shift the meaning of those
    // after it.
    enum Field {
        GAME_ID,
        PLATFORM_NAME,
        ACCOUNT_NAME,
        AGENT_ID,
        SERVER_ID,
        ROLE_ID,
        EXT,
        TOKEN,
        TOKEN_EXPIRE_TIME,
        COUNT
    };
    auto fields = text::split(accountString, "|");
    // Missing fields become empty and surplus ones are cut, so the indexing below stays in range;
    // "1|p" gives an empty account and server 0.
    fields.resize(COUNT);
    return {.platform_name = fields[PLATFORM_NAME],
            .account_name = fields[ACCOUNT_NAME],
            .server_id = text::toInt(fields[SERVER_ID]).value_or(0),
            .token = fields[TOKEN],
            .token_expire_time = text::toInt(fields[TOKEN_EXPIRE_TIME]).value_or(0)};
}
