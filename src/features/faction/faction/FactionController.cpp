/*
 * Ties the faction panels to the server: init binds three panels to their events and three replies
 * to their handlers, and adds a notice to the role button. Requests leave through the static
 * senders, and their replies come back as tips, closed panels or an update of the change panel.
 */
#include "features/faction/faction/FactionController.h"

#include "features/faction/faction/FactionModel.h"
#include "features/faction/faction/FactionViews.h"
#include "features/mainScreen/FuncNotices.h"
#include "game/role/RoleModel.h"
#include "proto/family_faction.pb.h"
#include "proto/role2_faction.pb.h"
#include "proto/role2_faction.send.h"

namespace {

void m_role2_faction_toc(const moxproto::m_role2_faction_toc& reply) {
    // An old faction of 0 marks a first join: 0 to 2 names 神族, while 2 to 1 gives the plain tip of
    // a change.
    if (reply.old_faction_id() == FACTION_NONE) {
        ui::showTip(HtmlUtil::escape("恭喜您加入" + factionName(reply.new_faction_id()) + "阵营"));
    } else {
        ui::showTip("转换阵营成功");
    }
    closePanel(EventType::OPEN_FACTION_CHOOSE_VIEW);
    closePanel(EventType::OPEN_FACTION_CHANGE_VIEW);
}

void m_family_faction_toc(const moxproto::m_family_faction_toc&) {
    ui::showTip("您及你所在行会更换阵营成功");
}

}  // namespace

FEATURE_ENTRY(FactionController)

void FactionController::init() {
    npc_.opensOn(EventType::OPEN_FACTION_NPC_VIEW, "allPlist/faction.plist");
    choose_.opensOn(EventType::OPEN_FACTION_CHOOSE_VIEW, "allPlist/faction.plist");
    change_.opensOn(EventType::OPEN_FACTION_CHANGE_VIEW, "allPlist/faction.plist");
    onMessage(m_role2_faction_toc);
    onMessage(&FactionController::m_role2_faction_info_toc);
    onMessage(m_family_faction_toc);
    // The role's function button lights for what can be made of the zodiac, the faction making and advancing.
    FuncNotices::add("role", [] {
        // The model is asked anew whenever the notice is evaluated; one makeable recipe in any of
        // the three menus is enough.
        const auto& model = FactionModel::getInstance();
        return model.isNotice(FactionTitle::ZODIAC) || model.isNotice(FactionTitle::MAKE) ||
               model.isNotice(FactionTitle::ADVANCE);
    });
}

void FactionController::m_role2_faction_info_toc(const moxproto::m_role2_faction_info_toc& reply) {
    // Without a change panel the reply is dropped and kept nowhere, so a panel opened later has to
    // ask again.
    if (FactionChangeView* view = change_.get()) view->update_cd(reply.cd(), reply.change_faction_times());
}

void FactionController::m_role2_faction_tos(int factionId) {
    send::m_role2_faction_tos(factionId);
}

void FactionController::m_role2_faction_info_tos() {
    send::m_role2_faction_info_tos();
}
