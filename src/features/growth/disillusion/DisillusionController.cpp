/*
 * Feeds the server's awakening messages into DisillusionModel and puts the awakening window behind
 * its opening condition. The state list goes straight to the model, whose signal then refreshes
 * the function bar's mark. A reply to an awakening is stored there first and handed to the window
 * afterwards, if one exists.
 */
#include "features/growth/disillusion/DisillusionController.h"

#include "features/growth/disillusion/DisillusionModel.h"
#include "features/growth/disillusion/DisillusionView.h"
#include "features/mainScreen/FuncNotices.h"
#include "game/util/OpenGate.h"
#include "proto/disillusion.pb.h"
#include "runtime/Helper.h"

namespace {

/// The function bar's button; its jump opens the window.
constexpr const char* DISILLUSION_CONTROLLER_FUNC_BUTTON = "disillusion";

void m_disillusion_info_toc(const moxproto::m_disillusion_info_toc& info) {
    DisillusionModel::getInstance().updateData(info);
}

}  // namespace

FEATURE_ENTRY(DisillusionController)

void DisillusionController::init() {
    onMessage(m_disillusion_info_toc);
    // A refused awakening is dealt with in the handler itself, which shows the error code and
    // stores nothing.
    onMessage(&DisillusionController::m_disillusion_active_toc, Refusal::Handled);
    panel_.opensOn(EventType::OPEN_CLOSE_DISILLUSION_VIEW,
                   {.atlases = {"allPlist/disillusion.plist"}, .gate = [](const OpenCloseRequest&) {
                        return GameUtil::getOpenSysConditions(DisillusionModel::OPEN_SYSTEM,
                                                              {.zhuansheng = 8, .days = 16})
                            .isOpenOrTip();
                    }});
    FuncNotices::add(DISILLUSION_CONTROLLER_FUNC_BUTTON, [] { return DisillusionModel::getInstance().isNotice(); });
    ui::watch(this, DisillusionModel::getInstance().disillusion_data_update,
              [] { FuncNotices::refresh({DISILLUSION_CONTROLLER_FUNC_BUTTON}); });
}

void DisillusionController::m_disillusion_active_toc(const moxproto::m_disillusion_active_toc& reply) {
    if (!reply.is_active_succ()) {
        Helper::showRefusal(reply.error_code(), {});
        return;
    }
    // Storing emits the signal, on which the window refills its rows as awakened; awakened() must
    // follow, as it puts the lock back while the skill flies.
    DisillusionModel::getInstance().updateData(reply);
    if (DisillusionView* view = panel_.get()) view->awakened(reply.skill_id());
}
