// The part of LoginController that hears the server interrupt the game or turn this client away.

#include "base/Containers.h"
#include "base/Log.h"
#include "base/Text.h"
#include "features/login/LoginController.h"
#include "features/login/servers/WebAddresses.h"
#include "platform/MessageDispatcher.h"
#include "platform/bridges/Bridges.h"
#include "proto/system.pb.h"
#include "runtime/Hook.h"
#include "runtime/Prompts.h"
#include "runtime/net/AsynchronousPhp.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/state/Version.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/WarnView.h"

namespace {

constexpr int SYSTEM_ERROR_KICKED = 10003;
constexpr int SYSTEM_ERROR_NO_RELOGIN = 10036;
// Codes in this list show the player nothing, yet they are still logged and stored in
// systemErrorNo.
constexpr std::array SILENT_ERRORS{10005, 10006, 10011, 10012, 10015, 10017};
constexpr int MAINTENANCE_WARNING_SECONDS = 15;

// The two platform flags are tested separately, so where neither is set this does nothing and the
// client keeps running.
void endApp() {
    if (gameGlobal().isAndroid) AndroidInteractive::callJavaMethod("exitGameNow");
    if (gameGlobal().iosPlat) IosInteractive::getOneValueFromObjectc("exitApplication");
}

void showAlert(const Prompts::Alert& alert) {
    callHook(Prompts::getInstance().showAlert, alert);
}

bool isFullVersion(std::string_view version) {
    const auto parts = text::split(version, ".");
    return parts.size() >= 4 && std::ranges::all_of(parts, text::isDigits);
}

/// The version to install, when the upgrade service says that one must be.
std::optional<std::string> requiredVersion(std::string_view answer) {
    const auto parts = text::split(text::trim(answer), "_");
    const bool required = parts.size() >= 2 && parts[0] == "true" && isFullVersion(parts[1]) &&
                          isFullVersion(Version::getInstance().currentVersion);
    return required ? std::optional(parts[1]) : std::nullopt;
}

void downloadInstaller(const std::string& version) {
    if (!gameGlobal().isAndroid) return;
    auto& platform = MessageDispatcher::getInstance();
    const std::string folder = platform.getDiskCacheDir();
    if (!folder.empty()) platform.startDownloadApk(login::installerAddress(version), folder);
}

}  // namespace

void LoginController::system_error_changeHandler(const moxproto::m_system_error_toc& reply) {
    const int error = reply.error_no();
    gprint("system error {}: {}", error, reply.error_info());
    gameGlobal().systemErrorNo = error;
    // Stands outside the chain below, so this code blocks the relogin and still reaches the
    // general notice at its end.
    if (error == SYSTEM_ERROR_NO_RELOGIN) reloginBlocked_ = true;

    if (error == SYSTEM_ERROR_MAINTENANCE) {
        gameGlobal().forbidReconnect = true;
        // The server's text is escaped so that characters such as "<" are shown rather than read
        // as markup.
        ui::showWarnView(HtmlUtil::escape(reply.error_info()), endApp, MAINTENANCE_WARNING_SECONDS);
    } else if (error == SYSTEM_ERROR_KICKED) {
        showAlert({.tag = "kickrole", .text = "你已经被踢下线", .confirmLabel = "确 认"});
    } else if (!contains(SILENT_ERRORS, error)) {
        NotifyOnScreen::add(HtmlUtil::escape(reply.error_info()));
    }
}

void LoginController::checkForcedReinstall() {
    AsynchronousPhp::startasynchronousphp(*this, login::upgradeCheckAddress(), [this](const std::string& answer) {
        const auto version = requiredVersion(answer);
        // A malformed or negative answer ends here, leaving reloginBlocked_ as it was.
        if (!version) return;
        reloginBlocked_ = true;
        // The confirm handler holds its own copy of the version, because the local one is gone by
        // the time the player presses the button.
        showAlert({.text = "亲爱的玩家,很抱歉,本次更新需要重新安装游戏，请卸载重新安装",
                   .confirmLabel = "确 定",
                   .onConfirm = [version] { downloadInstaller(*version); }});
    });
}
