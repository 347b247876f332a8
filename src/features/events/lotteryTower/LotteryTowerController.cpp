#include "features/events/lotteryTower/LotteryTowerController.h"

#include "features/events/lotteryTower/LotteryTowerModel.h"
#include "features/events/lotteryTower/LotteryTowerView.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "proto/linglongtower.pb.h"
#include "proto/linglongtower.send.h"
#include "runtime/WorldEntry.h"
#include "ui/notices/Tips.h"

FEATURE_ENTRY(LotteryTowerController)

namespace {

constexpr const char* LOTTERY_TOWER_CONTROLLER_ICON_KEY = "linglongta";

LotteryTowerModel& lotteryTowerControllerModel() {
    return LotteryTowerModel::getInstance();
}

}  // namespace

void LotteryTowerController::init() {
    // Its two buttons, of its own atlas, are greyed while they cannot be used.
    panel_.opensOn(EventType::OPEN_CLOSE_LOTTERY_TOWER_VIEW,
                   {.atlases = {"allPlist/linglongtower.plist"}, .shownGrey = {"#linglongtower/btn.png"}});
    onMessage<moxproto::m_linglongtower_info_toc>(
        [](const auto& reply) { lotteryTowerControllerModel().setInfo(reply); });
    onMessage<moxproto::m_linglongtower_fetch_toc>([] { ui::showTip("领取成功"); });
    onMessage<moxproto::m_linglongtower_do_toc>([](const auto& reply) { lotteryTowerControllerModel().setDo(reply); });
    WorldEntry::ask(*this, {.name = "m_linglongtower_info_tos", .send = send::m_linglongtower_info_tos, .delay = 1});
    // The dot is asked again on every change of the bag by the main screen, and on each state here.
    ActivityIcons::add(LOTTERY_TOWER_CONTROLLER_ICON_KEY,
                       {.redDot = [] { return lotteryTowerControllerModel().isNotice(); }});
    ui::watch(this, lotteryTowerControllerModel().infoChanged,
              [] { ActivityIcons::refresh({LOTTERY_TOWER_CONTROLLER_ICON_KEY}); });
}
