/*
 * Binds the sale window and its atlas to the event that opens and closes it.
 */
#include "features/recharge/godEquips/GodEquipsController.h"

#include "features/recharge/godEquips/GodEquipsView.h"

FEATURE_ENTRY(GodEquipsController)

void GodEquipsController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_GOD_EQUIPS_VIEW, "allPlist/godEquipEtc.plist");
}
