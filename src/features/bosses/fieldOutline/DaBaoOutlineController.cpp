#include "features/bosses/fieldOutline/DaBaoOutlineController.h"

#include "features/bosses/bossFB/BossFBModel.h"
#include "features/bosses/fieldOutline/DaBaoOutlineEvents.h"
#include "features/bosses/fieldOutline/DaBaoOutlineModel.h"
#include "features/bosses/fieldOutline/DaBaoOutlineView.h"
#include "proto/dabao_fb.send.h"

FEATURE_ENTRY(DaBaoOutlineController)

void DaBaoOutlineController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_DABAOOUTLINE_VIEW,
                   {.atlases = {"allPlist/bossHead.plist", "allPlist/activitycommon.plist"}});
    // The outline and the treasure-map directory take each other's place; each opening asks for the records.
    listen<EventType::OPEN_CLOSE_DABAOOUTLINE_VIEW>([](const OpenCloseRequest& request) {
        if (!request.opens()) return;
        closePanel(EventType::OPEN_CLOSE_DABAONPC_VIEW);
        send::m_dabao_fb_info_tos();
    });
    listen<EventType::REQUEST_DABAO_FB_INFO>([] { send::m_dabao_fb_info_tos(); });
    // The boss hall keeps the server's records; the outline keeps those of them that the role may enter.
    ui::watch(this, BossFBModel::getInstance().allBossList, [](const std::vector<FieldBossRecord>& records) {
        DaBaoOutlineModel::getInstance().updateBossInfo(records);
    });
}
