/*
 * Connects the server's rank and seal messages with the model, the window and the main screen.
 * Info records go into the model, whose signals refresh the button's notice. A successful upgrade
 * reply stores nothing itself: it sends requests for both records, and the model changes when
 * those answers arrive.
 */
#include "features/growth/guanWei/GuanWeiController.h"

#include "features/growth/RefusalText.h"
#include "features/growth/guanWei/GuanWeiModel.h"
#include "features/growth/guanWei/GuanWeiPanel.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/quests/npcTalk/NpcTalkModel.h"
#include "proto/guanwei.send.h"
#include "proto/guanxi.send.h"
#include "runtime/WorldEntry.h"

namespace {

constexpr const char* GUAN_WEI_CONTROLLER_FUNC_BUTTON = "guanwei";

GuanWeiModel& guanWeiControllerModel() {
    return GuanWeiModel::getInstance();
}

void m_guanwei_info_toc(const moxproto::m_guanwei_info_toc& record) {
    guanWeiControllerModel().setGuanWeiInfo(record);
}

void m_guanxi_info_toc(const moxproto::m_guanxi_info_toc& record) {
    guanWeiControllerModel().setGuanXiInfo(record);
}

/// A refusal shows its code's text, and nothing when the code has none; an upgrade that went through is followed by
/// both records, since a new rank may open the next seal.
template <class Reply>
void upgraded(const Reply& reply) {
    if (reply.err_code() == 0) {
        send::m_guanwei_info_tos();
        send::m_guanxi_info_tos();
        return;
    }
    growth::showRefusalText(reply.err_code());
}

void m_guanwei_upgrade_toc(const moxproto::m_guanwei_upgrade_toc& reply) {
    upgraded(reply);
}

void m_guanxi_upgrade_toc(const moxproto::m_guanxi_upgrade_toc& reply) {
    upgraded(reply);
}

}  // namespace

FEATURE_ENTRY(GuanWeiController)

void GuanWeiController::init() {
    onMessage(m_guanwei_info_toc);
    onMessage(m_guanxi_info_toc);
    // Nonzero codes of the two upgrade replies are dealt with in upgraded, which shows their text.
    onMessage(m_guanwei_upgrade_toc, Refusal::Handled);
    onMessage(m_guanxi_upgrade_toc, Refusal::Handled);
    panel_.opensOn(EventType::OPEN_CLOSE_GUAN_WEI_PANEL, "allPlist/guanwei.plist");
    WorldEntry::ask(*this, {"m_guanwei_info_tos", send::m_guanwei_info_tos});
    WorldEntry::ask(*this, {"m_guanxi_info_tos", send::m_guanxi_info_tos});

    FuncNotices::add(GUAN_WEI_CONTROLLER_FUNC_BUTTON, [] { return guanWeiControllerModel().isNotice(); });
    // Both signals refresh the same button, since isNotice joins the two steps and the seal's step
    // depends on the rank record as well.
    ui::watch(this, guanWeiControllerModel().guanWeiInfo_update,
              [] { FuncNotices::refresh({GUAN_WEI_CONTROLLER_FUNC_BUTTON}); });
    ui::watch(this, guanWeiControllerModel().guanXiInfo_update,
              [] { FuncNotices::refresh({GUAN_WEI_CONTROLLER_FUNC_BUTTON}); });
    // Lets the quest code read the seal level through a hook; it yields 0 until a seal record has
    // come.
    npcHooks().getGuanXiLevel = [] { return guanWeiControllerModel().getGuanXiLevel(); };
}
