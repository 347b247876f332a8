/*
 * Opens the game-box panel on its event, starts the install through the Android bridge and shows
 * the server's words about the reward. The install and the reward request are separate calls:
 * neither one triggers the other.
 */
#include "base/Log.h"
#include "features/events/gameBox/GameBoxController.h"
#include "features/events/gameBox/GameBoxModel.h"
#include "features/events/gameBox/GameBoxView.h"
#include "platform/bridges/Bridges.h"
#include "platform/bridges/Device.h"
#include "platform/storage/UserDefault.h"
#include "proto/role2_zzapk.pb.h"
#include "proto/role2_zzapk.send.h"
#include "runtime/state/GameGlobal.h"
#include "ui/controls/Buttons.h"
#include "ui/notices/Tips.h"

FEATURE_ENTRY(GameBoxController)

namespace {

/// The package of the publisher's game box, as the Android side knows it.
constexpr const char* GAME_BOX_PACKAGE = "com.embersong.gamebox";
constexpr const char* INSTALLED_SETTING = "isInstalledGameBox";

void recvGameBoxRewardHandler(const moxproto::m_role2_zzapk_toc& reply) {
    // A reply without a reason passes silently. The text is escaped so that tags in it show as
    // written and do not act as markup.
    if (!reply.reason().empty()) ui::showTip(HtmlUtil::escape(reply.reason()));
}

}  // namespace

bool GameBoxModel::isInstalled() {
    // The setting wins on every platform and spares the bridge call. Without it only Android is
    // asked, and any answer but the text "true" counts as not installed.
    if (UserDefault::getBool(INSTALLED_SETTING)) return true;
    if (!gameGlobal().isAndroid) return false;
    return AndroidInteractive::callJavaMethod("isInstalled", {{"package", GAME_BOX_PACKAGE}}) == "true";
}

void GameBoxController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_GAMEBOX_VIEW, "allPlist/gameBox.plist");
    onMessage(recvGameBoxRewardHandler);
}

void GameBoxController::m_role2_zzapk_tos() {
    send::m_role2_zzapk_tos(gameGlobal().isAndroid ? Helper::getPhoneIMEI() : "");
}

void GameBoxController::installGameBox() {
    // Checked first, so a second tap does nothing once the box is there.
    if (GameBoxModel::isInstalled()) return;
    if (!gameGlobal().isAndroid) return gprint("the game box installs only on Android");
    AndroidInteractive::callJavaMethod("installGameBox");
}

void GameBoxView::build() {
    setTitleLabel("#gameBox/title.png");
    place("install", ui::newBlueButton("#gameBox/xiazai.png", GameBoxController::installGameBox));
}
