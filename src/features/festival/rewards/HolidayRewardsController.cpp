/*
 * Registers three reward pages with the hub, each under its holiday id with a way to build it, the
 * request for its data and its pictures. The pages themselves send only claims, so they depend on
 * the request named here for the state they draw through MiscActivityModel.
 */
#include "features/festival/HubPages.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "features/festival/rewards/HolidayRewardPages.h"
#include "proto/jieri_denglu.send.h"
#include "proto/jieri_lianchonghaoli.send.h"
#include "proto/jieri_recharge.send.h"
#include "runtime/Controller.h"

/// Adds the holiday's recharge and login pages to the hub.
class HolidayRewardsController : public Controller<HolidayRewardsController> {
public:
    void init();
};

FEATURE_ENTRY(HolidayRewardsController)

void HolidayRewardsController::init() {
    // Only the rebate takes this art. The other two pages write out their own with the same
    // background, so a change here does not reach them.
    const HubPageArt common{.barRes = "#miscActivity/bar_recharge.png", .bgRes = "#common/middleBj.png"};
    HubPages::add(
        holiday::RECHARGE_REBATE,
        {.object = ui::hubPageOf<RechargeRebate>(), .dataRequest = send::m_jieri_recharge_tos, .ext_param = common});
    HubPages::add(holiday::LOGIN,
                  {.object = ui::hubPageOf<JieRiLogin>(),
                   .dataRequest = send::m_jieri_denglu_info_tos,
                   .ext_param = HubPageArt{.barRes = "#miscActivity/bar_login.png", .bgRes = "#common/middleBj.png"}});
    HubPages::add(holiday::LIAN_CHONG, {.object = ui::hubPageOf<HolidayEvenChargeView>(),
                                        .dataRequest = send::m_jieri_lianchonghaoli_info_tos,
                                        .ext_param = HubPageArt{.barRes = "#miscActivity/bar_lianchong.png",
                                                                .bgRes = "#common/middleBj.png"}});
}
