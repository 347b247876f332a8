/*
 * Fills the level-up tab with a single shared page for worn equipment, set up for wear positions
 * 931 to 940. The view supplies captions, name colours and the function that requests the advance;
 * the page does the rest.
 */
#include "features/faction/factionEquip/FactionEquipTabs.h"
#include "features/thunder/equipAdvance/EquipAdvanceController.h"
#include "game/widgets/goods/WornAdvancePage.h"
#include "ui/basics/Colors.h"

namespace {

constexpr int64_t FIRST_POSITION = 931, LAST_POSITION = 940;
constexpr Color NO_COLOR{237, 232, 225};
constexpr int64_t FIRST_COLOR = 1, LAST_COLOR = 9;

/// By the row's raw colour, not its quality index: the higher grades have none, and their names take `otherwise`.
Color nameColor(int64_t color, Color otherwise) {
    // A raw colour of 4 gives goodsColor(4), while 0 or 10 gives `otherwise`, so goodsColor is
    // asked only for 1 to 9.
    return color >= FIRST_COLOR && color <= LAST_COLOR ? ui::goodsColor(color) : otherwise;
}

}  // namespace

void FactionEquipUpLevelView::build() {
    // The two colour callbacks differ only in their fallback: the current piece turns pale grey
    // and the next one yellow, which keeps them apart when neither has a goods colour.
    place("page", Node::make<WornAdvancePage>(WornAdvancePageOptions{
                      .firstPosition = FIRST_POSITION,
                      .lastPosition = LAST_POSITION,
                      .pane = {.attrs = {{"攻击:", "attack"}, {"防御:", "defense"}, {}, {}, {}},
                               .idleCaption = "升级",
                               .advanceCaption = "进级",
                               .shortTip = "当前材料不足，无法进级",
                               .nameColor = [](int64_t color) { return nameColor(color, NO_COLOR); },
                               .nextNameColor = [](int64_t color) { return nameColor(color, ui::color::yellow); },
                               .onAdvance = EquipAdvanceController::requireEquipAdvance},
                      .layout = "FactionEquipUpLevelPage",
                  }));
}
