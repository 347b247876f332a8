/*
 * Carries the server's fairy messages into the model and ties the window and the main-screen
 * button to it. A full record replaces the stored one and an upgrade reply changes its level
 * alone; both end in the model's signal, on which the button's dot is weighed again.
 */
#include "features/growth/fairy/FairyController.h"

#include "features/growth/fairy/FairyModel.h"
#include "features/growth/fairy/FairyView.h"
#include "features/mainScreen/FuncNotices.h"
#include "game/role/RoleEvents.h"
#include "proto/fairy.pb.h"
#include "proto/fairy.send.h"
#include "runtime/WorldEntry.h"

namespace {

constexpr const char* FAIRY_CONTROLLER_FUNC_BUTTON = "fairy";

FairyModel& fairyControllerModel() {
    return FairyModel::getInstance();
}

void m_fairy_info_toc(const moxproto::m_fairy_info_toc& record) {
    fairyControllerModel().setFairyInfo(record);
}

void m_fairy_upgrade_toc(const moxproto::m_fairy_upgrade_toc& reply) {
    fairyControllerModel().changeLvl(reply.level());
}

}  // namespace

FEATURE_ENTRY(FairyController)

void FairyController::init() {
    onMessage(m_fairy_info_toc);
    onMessage(m_fairy_upgrade_toc);
    // Its skills, of its own atlas, are greyed until they are learnt.
    panel_.opensOn(EventType::OPEN_CLOSE_FAIRY_VIEW,
                   {.atlases = {"allPlist/fairy.plist"},
                    .shownGrey = {"#fairy/skill1.png", "#fairy/skill2.png", "#fairy/skill3.png"}});
    WorldEntry::ask(*this, {"m_fairy_info_tos", send::m_fairy_info_tos});
    FuncNotices::add(FAIRY_CONTROLLER_FUNC_BUTTON, [] { return fairyControllerModel().isNotice(); });
    ui::watch(this, fairyControllerModel().m_fairy_info_toc,
              [] { FuncNotices::refresh({FAIRY_CONTROLLER_FUNC_BUTTON}); });
    // The dot compares the bound diamonds held with the cost of the next step, so a change of that
    // balance can turn it while the fairy's record stays the same.
    listenAny({EventType::ROLE_BGOLD_CHANGED}, [] { FuncNotices::refresh({FAIRY_CONTROLLER_FUNC_BUTTON}); });
}
