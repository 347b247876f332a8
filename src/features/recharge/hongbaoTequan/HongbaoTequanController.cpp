/*
 * Connects the red-envelope privilege to the rest of the client: server messages go into
 * HongbaoTequanModel, whose signal in turn refreshes the main-screen icon. The panel opens on its
 * event behind a level check, and its claims are sent through here.
 */
#include "features/recharge/hongbaoTequan/HongbaoTequanController.h"

#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/recharge/hongbaoTequan/HongbaoTequanModel.h"
#include "features/recharge/hongbaoTequan/HongbaoTequanPanel.h"
#include "game/role/RoleModel.h"
#include "proto/hongbao_tequan.send.h"
#include "ui/notices/Tips.h"

FEATURE_ENTRY(HongbaoTequanController)

namespace {

constexpr const char* HONGBAO_TEQUAN_CONTROLLER_ICON_KEY = "hongbaotequan";
constexpr int OPEN_LEVEL = 80;

HongbaoTequanModel& hongbaoTequanControllerModel() {
    return HongbaoTequanModel::getInstance();
}

// Level 80 itself passes; at 79 the player gets the tip and the gate answers false.
bool isOldEnough(const OpenCloseRequest&) {
    if (myRole().level() >= OPEN_LEVEL) return true;
    ui::showTip("人特等级达到80级开启");
    return false;
}

}  // namespace

void HongbaoTequanController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_HONGBAOTEQUAN_VIEW,
                   {.atlases = {"allPlist/fuyun.plist"}, .gate = isOldEnough});
    // This message describes the privileges, the next one carries the player's states; the model
    // stores them apart, so neither replaces the other.
    onMessage<moxproto::m_hongbao_tequan_client_toc>(
        [](const auto& rows) { hongbaoTequanControllerModel().setTequanClient(rows); });
    onMessage<moxproto::m_hongbao_tequan_info_toc>(
        [](const auto& info) { hongbaoTequanControllerModel().setTequanInfo(info); });
    ActivityIcons::add(HONGBAO_TEQUAN_CONTROLLER_ICON_KEY,
                       {.redDot = [] { return hongbaoTequanControllerModel().isNotice(); }});
    hongbaoTequanControllerModel().icon_info_change.connect(
        *this, [] { ActivityIcons::refresh({HONGBAO_TEQUAN_CONTROLLER_ICON_KEY}); });
}

void HongbaoTequanController::m_hongbao_tequan_fetch_tos(int32_t id) {
    send::m_hongbao_tequan_fetch_tos(id);
}
