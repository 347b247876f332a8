/*
 * Fits the shared recycle page to thunder pieces: the divide table decides both which goods
 * qualify and what they yield. Confirming sends the chosen ids through the controller, and the
 * page learns of the result through the event.
 */
#include "features/thunder/rizAvoEquip/RizAvoEquipController.h"
#include "features/thunder/rizAvoEquip/RizAvoEquipEvents.h"
#include "features/thunder/rizAvoEquip/RizAvoEquipTabs.h"
#include "game/widgets/goods/RecyclePage.h"
#include "tables/thunder_equip_divide.h"

void RizAvoEquipRecyleView::build() {
    page_ = &place(
        "page",
        ui::newRecyclePage({
            .isRecyclable =
                [](const GoodsModel& goods) { return gameconfig::thunder_equip_divide().contains(goods.typeId()); },
            .yieldOf =
                [](const GoodsModel& goods) {
                    // Counts on a type that the table holds, the same condition that isRecyclable
                    // tests.
                    return PieceYield{.items = gameconfig::thunder_equip_divide().at(goods.typeId()).recycle_items()};
                },
            .alertTag = "RizAvorecycleSpiritEquip",
            .onConfirm = RizAvoEquipController::m_role2_thunder_equip_divide_tos,
            .note = "注意：所有雷霆装备可回收",
        }));
    // Waits for the server's answer; confirming alone does not count as recycled.
    listen<EventType::M_ROLE2_THUNDER_EQUIP_DIVIDE_TOC>([this] { page_->recycled(); });
}
