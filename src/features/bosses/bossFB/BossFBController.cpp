#include "features/bosses/bossFB/BossFBController.h"

#include "config/derived/Bosses.h"
#include "features/instances/InstanceEvents.h"
#include "features/mainScreen/icons/LeaveRules.h"
#include "proto/common_fb.pb.h"
#include "proto/common_fb.send.h"

FEATURE_ENTRY(BossFBController)

void BossFBController::init() {
    listen<EventType::REQUEST_COMMON_FB_ENTER>(&BossFBController::m_common_fb_enter_tos);
    listen<EventType::REQUEST_COMMON_FB_QUIT>([] { send::m_common_fb_quit_tos(); });
    listen<EventType::CHANGED_MAP>([] {
        closePanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
        closePanel(EventType::OPEN_CLOSE_VIP_VIEW);
    });
    LeaveRules::add(LeaveRank::GradeBoss,
                    {.appliesTo = [](int64_t mapId) { return gameconfig::zhuansheng_bossByMap().contains(mapId); },
                     .leave = [] { dispatchEvent<EventType::REQUEST_COMMON_FB_QUIT>(); }});
    onMessage<moxproto::m_common_fb_enter_toc>([] {});
}

void BossFBController::m_common_fb_enter_tos(const CommonInstance& instance) {
    curMapId = instance.fb_map_id;
    send::m_common_fb_enter_tos(curMapId);
}
