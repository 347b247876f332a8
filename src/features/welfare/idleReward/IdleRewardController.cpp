/*
 * Connects the server's idle messages to the model and to the three windows. Replies are stored in
 * the model first, and panels, icon and dialog react to it afterwards. A new idle record also
 * closes the claim dialog and may open the reward panel by itself.
 */
#include "features/welfare/idleReward/IdleRewardController.h"

#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/welfare/idleReward/Guaji24View.h"
#include "features/welfare/idleReward/IdleRewardModel.h"
#include "features/welfare/idleReward/OffLineRewardView.h"
#include "game/role/RoleModel.h"
#include "proto/offline.send.h"
#include "ui/basics/Atlases.h"
#include "ui/notices/NotifyOnScreen.h"

FEATURE_ENTRY(IdleRewardController)

namespace {

constexpr const char* ATLAS = "allPlist/rewardSquare.plist";
constexpr const char* IDLE_ICON = "24guaji";

IdleRewardModel& idleRewardControllerModel() {
    return IdleRewardModel::getInstance();
}

void m_offline_depot_fetch_toc(const moxproto::m_offline_depot_fetch_toc& reply) {
    NotifyOnScreen::add("取出物品成功!");
    idleRewardControllerModel().updateOffLineGoodsList(reply.goods());
}

}  // namespace

void IdleRewardController::init() {
    guaji_.opensOn(EventType::OPEN_GUAJI_24_VIEW, {.atlases = {ATLAS}});
    reward_.opensOn(EventType::OPEN_CLOSE_OFFLINE_REWARD_VIEW, {.atlases = {ATLAS}});
    claim_.define({.atlases = {ATLAS}});
    onMessage(&IdleRewardController::m_offline_hang_info_toc);
    onMessage<moxproto::m_offline_hang_notice_toc>([](const moxproto::m_offline_hang_notice_toc& reply) {
        idleRewardControllerModel().isOffLineShowN.set(reply.is_show());
    });
    onMessage<moxproto::m_offline_depot_info_toc>(
        [](const moxproto::m_offline_depot_info_toc& reply) { idleRewardControllerModel().setOffLineGoods(reply); });
    onMessage(m_offline_depot_fetch_toc);
    ActivityIcons::add(IDLE_ICON, {.redDot = [] { return *idleRewardControllerModel().isOffLineShowN > 0; }});
    // The red dot is computed from the notice on demand, so the icon has to be refreshed whenever
    // the notice changes.
    ui::watch(this, idleRewardControllerModel().isOffLineShowN, [] { ActivityIcons::refresh({IDLE_ICON}); });
}

void IdleRewardController::m_offline_hang_pick_setting_tos(int key, int64_t value) {
    moxproto::p_offline_setting setting;
    setting.set_key(key);
    setting.set_val(value);
    send::m_offline_hang_pick_setting_tos(std::vector{setting});
}

// Closing first means that a second request replaces an open dialog instead of adding another.
void IdleRewardController::openClaimDialog() {
    auto& claim = getInstance().claim_;
    claim.close();
    claim.open();
}

// The record is stored before anything else, so a panel opened from here already reads the new
// values. The signal comes last, when the old dialog is closed and the model is up to date.
void IdleRewardController::m_offline_hang_info_toc(const moxproto::m_offline_hang_info_toc& reply) {
    idleRewardControllerModel().setOffLineInfor(reply);
    // The record that follows a collection ends what the dialog offered, with the panel open or not.
    claim_.close();
    if (!reward_.isOpen() && !autoOpened_) openAfterLongAbsence(reply.offline_time());
    idleRewardControllerModel().recordArrived.emit();
}

// The flag is set before the conditions are tested, so the first record that gets here uses up the
// chance even if the tier is missing, the absence too short or the level too low. A record that
// arrives while the panel is open does not use it up.
void IdleRewardController::openAfterLongAbsence(int64_t offlineTime) {
    autoOpened_ = true;
    const auto tier = IdleRewardModel::tier();
    if (tier && offlineTime >= tier->panel_time() && myRole().level() >= IdleRewardModel::IDLE_LEVEL)
        openPanel(EventType::OPEN_CLOSE_OFFLINE_REWARD_VIEW);
}
