#include "features/festival/HubPages.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "features/festival/hunts/HuntPages.h"
#include "proto/jieri_bhxq.send.h"
#include "proto/jieri_dkwm.send.h"
#include "proto/jieri_tylx.send.h"
#include "runtime/Controller.h"

/// Adds the hub's pages of the holiday hunts and instances.
class HuntsController : public Controller<HuntsController> {
public:
    void init();
};

FEATURE_ENTRY(HuntsController)

void HuntsController::init() {
    const auto art = [](const char* name) {
        return HubPageArt{.barRes = fmt::format("#miscActivity/bar_{}.png", name),
                          .bgRes = fmt::format("#miscActivity/bg_{}.png", name)};
    };
    HubPages::add(holiday::RANDOM_MONSTERS, {.object = ui::hubPageOf<SkillRandMonster>(),
                                             .dataRequest = send::m_jieri_bhxq_info_tos,
                                             .ext_param = art("hunt")});
    HubPages::add(holiday::BIG_BOSS, {.object = ui::hubPageOf<SkillBigBoss>(),
                                      .dataRequest = send::m_jieri_dkwm_info_tos,
                                      .ext_param = art("boss")});
    HubPages::add(
        holiday::RABBIT,
        {.object = ui::hubPageOf<Rabbit>(), .dataRequest = send::m_jieri_tylx_info_tos, .ext_param = art("rabbit")});
    HubPages::add(holiday::NIAN_BEAST, {.object = ui::hubPageOf<YearMonaterView>(), .ext_param = art("nianshou")});
}
