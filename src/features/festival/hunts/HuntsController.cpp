/*
 * Registers the pages of the holiday hunts with the hub and one function with the NPC talks. The
 * hub later finds a page by its activity id, builds it through `object` with the art in
 * `ext_param`, and then calls `dataRequest` for the reply that the page watches.
 */
#include "features/festival/FestivalEvents.h"
#include "features/festival/HubPages.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "features/festival/hunts/HuntPages.h"
#include "features/quests/npcTalk/NpcTalkModel.h"
#include "proto/jieri_bhxq.send.h"
#include "proto/jieri_dkwm.send.h"
#include "proto/jieri_tylx.send.h"
#include "runtime/Controller.h"

/// The NPC function of a holiday monster, whose talk offers its instance.
constexpr const char* HOLIDAY_MONSTER_FUNCTION = "jieri_bhxq";

/// Adds the hub's pages of the holiday hunts and instances, and lets a holiday monster's NPC offer its instance.
class HuntsController : public Controller<HuntsController> {
public:
    void init();
};

FEATURE_ENTRY(HuntsController)

void HuntsController::init() {
    // Both paths come from one short name: "hunt" gives "#miscActivity/bar_hunt.png" and
    // "moduleImgs/miscActivity/bg_hunt.png". A new page's pictures have to follow this pattern to
    // be found.
    const auto art = [](const char* name) {
        return HubPageArt{.barRes = fmt::format("#miscActivity/bar_{}.png", name),
                          .bgRes = fmt::format("moduleImgs/miscActivity/bg_{}.png", name)};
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
    NpcTalkModel::getInstance().add(HOLIDAY_MONSTER_FUNCTION,
                                    {.name = "进入副本", .callback = [](const NpcFunctionArgs& args) {
                                         // Passes on the NPC that was talked to; its id becomes
                                         // the npc_id of the request to enter once the player
                                         // confirms the box.
                                         dispatchEvent<EventType::ALERT_ENTER_RANDOM_FB_VIEW>({.id = args.npcId});
                                     }});
    // Registered without a data request, since the page watches no reply; the hub checks for a
    // request before calling it.
    HubPages::add(holiday::NIAN_BEAST, {.object = ui::hubPageOf<YearMonaterView>(), .ext_param = art("nianshou")});
}
