/*
 * Connects the thunder equipment window and its recycle request to the runtime. The ids of the
 * chosen goods go out to the server, and its answer becomes an event that the recycle tab listens
 * for.
 */
#include "features/thunder/rizAvoEquip/RizAvoEquipController.h"

#include "features/thunder/rizAvoEquip/RizAvoEquipEvents.h"
#include "features/thunder/rizAvoEquip/RizAvoEquipView.h"
#include "proto/role2_thunder_equip_divide.pb.h"
#include "proto/role2_thunder_equip_divide.send.h"

namespace {

// The answer carries nothing: any answer counts as done.
void m_role2_thunder_equip_divide_toc(const moxproto::m_role2_thunder_equip_divide_toc&) {
    dispatchEvent<EventType::M_ROLE2_THUNDER_EQUIP_DIVIDE_TOC>();
}

}  // namespace

FEATURE_ENTRY(RizAvoEquipController)

void RizAvoEquipController::init() {
    // Must be registered before a recycle is sent, or its answer would raise no event.
    onMessage(m_role2_thunder_equip_divide_toc);
    panel_.opensOn(EventType::OPEN_CLOSE_LEI_TIN_EQUIP_VIEW, "allPlist/rizAvoEquip.plist");
}

void RizAvoEquipController::m_role2_thunder_equip_divide_tos(const std::vector<int64_t>& goodsIds) {
    send::m_role2_thunder_equip_divide_tos(goodsIds);
}
