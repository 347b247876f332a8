/*
 * Sets up the shared page of worn pieces for the thunder positions and gives it the same advance
 * request that the single-piece panel uses.
 */
#include "features/thunder/equipAdvance/EquipAdvanceController.h"
#include "features/thunder/rizAvoEquip/RizAvoEquipTabs.h"
#include "game/widgets/goods/WornAdvancePage.h"

namespace {
// Both ends count, which makes ten positions, the same ones that the set skills count.
constexpr int64_t FIRST_POSITION = 1201, LAST_POSITION = 1210;
}  // namespace

void RizAvoEquipUpLevelView::build() {
    // The request function checks no material, so the pane has to do that before it calls
    // onAdvance.
    place("page", Node::make<WornAdvancePage>(WornAdvancePageOptions{
                      .firstPosition = FIRST_POSITION,
                      .lastPosition = LAST_POSITION,
                      .pane = {.attrs = {{"攻击:", "attack"},
                                         {"魔法:", "magic"},
                                         {"道术:", "daoshu"},
                                         {"防御:", "defense"},
                                         {"魔防:", "mofang"}},
                               .onAdvance = EquipAdvanceController::requireEquipAdvance},
                      .layout = "RizAvoEquipUpLevelPage",
                  }));
}
