#include "features/events/celebration/CelebrationController.h"

#include "features/events/celebration/CelebrationModel.h"
#include "features/events/celebration/CelebrationView.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "game/role/MultipleReward.h"
#include "proto/festival_activity.pb.h"
#include "proto/festival_activity.send.h"
#include "runtime/util/Dates.h"

FEATURE_ENTRY(CelebrationController)

namespace {

constexpr const char* CELEBRATION_CONTROLLER_ICON_KEY = "qingdianhuodong";

CelebrationModel& celebrationControllerModel() {
    return CelebrationModel::getInstance();
}

void m_festival_activity_info_toc(const moxproto::m_festival_activity_info_toc& record) {
    celebrationControllerModel().initActivitydData(record);
}

void m_festival_activity_reward_list_toc(const moxproto::m_festival_activity_reward_list_toc& push) {
    celebrationControllerModel().setRewardNotice(push);
    ActivityIcons::refresh({CELEBRATION_CONTROLLER_ICON_KEY});
}

}  // namespace

void CelebrationController::init() {
    // The panel waits for the tabs, which every open request asks for again.
    panel_.opensOn(EventType::OPEN_CLOSE_CELEBRATION_VIEW,
                   {.atlases = {"allPlist/celebration.plist"}, .gate = [](const OpenCloseRequest&) {
                        send::m_festival_activity_config_tos();
                        return false;
                    }});
    onMessage<moxproto::m_festival_activity_config_toc>([this](const moxproto::m_festival_activity_config_toc& reply) {
        celebrationControllerModel().setCelebrationTabData(reply);
        panel_.openPending();
    });
    onMessage(m_festival_activity_info_toc);
    onMessage(m_festival_activity_reward_list_toc);
    onMessage<moxproto::m_festival_activity_jinjie_buy_toc>([] {});

    ActivityIcons::add(
        CELEBRATION_CONTROLLER_ICON_KEY,
        {.redDot = [] { return !celebrationControllerModel().getRewardNotice().empty(); },
         .endTime = [] { return celebrationControllerModel().getLeftTime(); },
         .firstRequest = [] { m_festival_activity_info_tos(CelebrationType::CELEBRATION_TYPE_LOGIN_GIFT); }});
    ui::watch(this, celebrationControllerModel(), [] { ActivityIcons::refresh({CELEBRATION_CONTROLLER_ICON_KEY}); });
    // The end is asked once a run, which holds while the clock runs on; a clock that a developer moves to another day
    // (or a midnight that begins the next week) would leave the icon counting to a passed or far end, so the end is
    // asked again, and the icon follows the server's new time.
    every(1, [day = GameUtil::getPassDay(0)]() mutable {
        if (std::exchange(day, GameUtil::getPassDay(0)) == day) return;
        CelebrationModel& model = celebrationControllerModel();
        if (!model.isEndTimeKnown() || !CelebrationModel::isHaveCeleBrationActivity()) return;
        model.forgetEndTime();
        m_festival_activity_info_tos(CelebrationType::CELEBRATION_TYPE_LOGIN_GIFT);
    });
    MultipleReward::Hooks::getInstance().isHaveCeleBrationActivity = &CelebrationModel::isHaveCeleBrationActivity;
}

void CelebrationController::m_festival_activity_info_tos(int64_t type) {
    send::m_festival_activity_info_tos(static_cast<int32_t>(type));
}

void CelebrationController::m_festival_activity_fetch_tos(int64_t type, int64_t id, int64_t ext) {
    send::m_festival_activity_fetch_tos(static_cast<int32_t>(type), id, static_cast<int32_t>(ext));
}

void CelebrationController::m_festival_activity_jinjie_buy_tos(int64_t jinjieId, int64_t jinjieLevel) {
    send::m_festival_activity_jinjie_buy_tos(static_cast<int32_t>(jinjieId), static_cast<int32_t>(jinjieLevel));
}
