/*
 * Connects the faction equipment panel to its opening event and carries the recycling of pieces to
 * the server and back. The recycle tab sends ids through the static method, and the empty answer
 * becomes FACTION_EQUIP_RECYCLE_SUCC, which that tab listens for.
 */
#include "features/faction/factionEquip/FactionEquipController.h"

#include "features/faction/faction/FactionModel.h"
#include "features/faction/factionEquip/FactionEquipEvents.h"
#include "features/faction/factionEquip/FactionEquipView.h"
#include "game/role/RoleModel.h"
#include "proto/role2_faction.pb.h"
#include "proto/role2_faction.send.h"

namespace {

// The answer carries nothing: any answer counts as done.
void m_role2_faction_equip_divide_toc(const moxproto::m_role2_faction_equip_divide_toc&) {
    dispatchEvent<EventType::FACTION_EQUIP_RECYCLE_SUCC>();
}

// The panel's gate: false keeps it from opening, so the player is told the reason here.
bool hasFaction(const OpenCloseRequest&) {
    if (myRole().faction_id() != FACTION_NONE) return true;
    ui::showTip("请先加入一个阵营");
    return false;
}

}  // namespace

FEATURE_ENTRY(FactionEquipController)

void FactionEquipController::init() {
    onMessage(m_role2_faction_equip_divide_toc);
    panel_.opensOn(EventType::OPEN_CLOSE_FACTION_EQUIP_VIEW,
                   {.atlases = {"allPlist/factionequip.plist"}, .gate = hasFaction});
}

void FactionEquipController::m_role2_faction_equip_divide_tos(const std::vector<int64_t>& goodsIds) {
    send::m_role2_faction_equip_divide_tos(goodsIds);
}
