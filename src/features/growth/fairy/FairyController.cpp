#include "features/growth/fairy/FairyController.h"

#include "features/growth/fairy/FairyModel.h"
#include "features/growth/fairy/FairyView.h"
#include "features/mainScreen/FuncNotices.h"
#include "game/role/RoleEvents.h"
#include "proto/fairy.pb.h"
#include "proto/fairy.send.h"
#include "runtime/WorldEntry.h"

namespace {

constexpr const char* FUNC_BUTTON = "fairy";

FairyModel& model() {
    return FairyModel::getInstance();
}

void m_fairy_info_toc(const moxproto::m_fairy_info_toc& record) {
    model().setFairyInfo(record);
}

void m_fairy_upgrade_toc(const moxproto::m_fairy_upgrade_toc& reply) {
    model().changeLvl(reply.level());
}

}  // namespace

FEATURE_ENTRY(FairyController)

void FairyController::init() {
    onMessage(m_fairy_info_toc);
    onMessage(m_fairy_upgrade_toc);
    panel_.opensOn(EventType::OPEN_CLOSE_FAIRY_VIEW, "allPlist/fairy.plist");
    WorldEntry::ask(*this, {"m_fairy_info_tos", send::m_fairy_info_tos});
    FuncNotices::add(FUNC_BUTTON, [] { return model().isNotice(); });
    ui::watch(this, model().m_fairy_info_toc, [] { FuncNotices::refresh({FUNC_BUTTON}); });
    listenAny({EventType::ROLE_BGOLD_CHANGED}, [] { FuncNotices::refresh({FUNC_BUTTON}); });
}
