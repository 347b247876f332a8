/*
 * Draws one card for each month-card tier, with the boss's level, figure and drops, and the
 * challenges left below them. `build` takes the boss ids from the prerogative configuration and
 * hands one to each card, then frames the card that matches the role's month card. Entering asks
 * for the instance, or leads a role without a card to the recharge panel.
 */
#include "features/bosses/prerogativeBoss/PrerogativeBossView.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "config/derived/Bosses.h"
#include "config/derived/Instances.h"
#include "features/bosses/BossDrops.h"
#include "features/bosses/BossLooks.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/state/DataGlobal.h"
#include "tables/monsterVO.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int TIERS = 3;
constexpr int64_t PREROGATIVE_BOSS_VIEW_HELP_TEXT_ID = 115;
/// The drops strip shows three icons whole and scrolls to the rest.
constexpr int DROPS_SHOWN = 3;
constexpr float DROPS_GAP = 8;
// Three icons have two gaps between them, so the strip is three icon sizes plus 16 wide; a gap
// after the last icon would let part of a fourth show.
constexpr Size PREROGATIVE_BOSS_VIEW_DROPS_SIZE{DROPS_SHOWN * GoodsItem::SIZE + (DROPS_SHOWN - 1) * DROPS_GAP,
                                                GoodsItem::SIZE};
// Indexed by tier - 1, from the lowest card to the highest, with one character a line because the
// board runs downwards.
constexpr const char* CARD_BOARDS[] = {"贵\n族\n月\n卡", "王\n者\n月\n卡", "至\n尊\n月\n卡"};

int monthCard() {
    return dataGlobal().month_vip_lv;
}

}  // namespace

void PrerogativeBossView::build() {
    const auto config = BossFBModel::getPrerogativeBossConfig();
    const auto bossIds = config ? config->boss_id() : std::vector<int64_t>{};
    for (int tier = 1; tier <= TIERS; ++tier)
        buildCard(tier, tier <= static_cast<int>(bossIds.size()) ? bossIds[tier - 1] : 0);
    // A role without a card has 0 and gets the first card framed. The upper bound below keeps the
    // lookup to cards that exist, and the cards must be placed before it.
    const int selected = std::max(1, monthCard());
    setPicture("selected", "#bossHall/selectFrame.png");
    get<Node>("selected").setPosition(get<Node>(fmt::format("card{}", std::min(selected, TIERS))).getPosition());

    const auto instance = gameconfig::allEveryDayFBVO().find(PREROGATIVE_BOSS_MAP_ID);
    const int64_t totalTimes = instance ? instance->freeNum() : 0;
    // Before any counts have arrived there is no value, and the line reads 0 left, as in "0 / 1".
    const int64_t remainTimes = DungeonModel::getInstance().getFBRemainNumByMapId(PREROGATIVE_BOSS_MAP_ID).value_or(0);
    place("count", ui::newValueLabel("剩余挑战次数: ", fmt::format("{} / {}", remainTimes, totalTimes),
                                     ui::metColor(monthCard() > 0 && remainTimes > 0)));
    place("help", ui::newHelpButton(PREROGATIVE_BOSS_VIEW_HELP_TEXT_ID));
    place("enter", ui::newRed1Button("进入副本", [this] { enter(); }));
}

// A `bossId` of 0 stands for a tier without a configured boss. When no monster row is found, the
// card still gets its level label, showing 0, but no figure; without drop information the strip is
// empty.
void PrerogativeBossView::buildCard(int tier, int64_t bossId) {
    auto& card = place(fmt::format("card{}", tier), ui::newView("PrerogativeBossView.card"));
    card.setPicture("tierName", fmt::format("#prerogativeBoss/tier{}.png", tier));
    const auto monster = gameconfig::monsterVO().find(bossId);
    const auto& level = card.place(
        "level", ui::newLabelAtlas(text::number(monster ? monster->level() : 0), {"number/prerogativeBoss.png"}));
    // The figure stands below the level and keeps a few pixels clear of it, however tall the boss.
    constexpr float CLEARANCE = 6;
    // The label's lower edge less the clearance is the figure's upper limit, so the level has to
    // be placed first.
    if (monster) BossLooks::showFigure(card, "figure", bossId, level.getBoundingBox().y - CLEARANCE);
    card.setText("board", fmt::format("开\n启\n{}\n可\n挑\n战", CARD_BOARDS[tier - 1]));
    // The board stays on tiers above the role's card: with card 2 only the third shows it, with no
    // card all three do.
    card.setShown({"board"}, monthCard() < tier);
    const auto info = gameconfig::bossInfo2().find(bossId);
    card.place("drops", ui::newRewardPreview(PREROGATIVE_BOSS_VIEW_DROPS_SIZE, {.gap = DROPS_GAP, .showNum = false}))
        .show(BossDrops::asItemRows(info ? info->rewardsId() : std::vector<int64_t>{}));
}

void PrerogativeBossView::enter() {
    // Without a card no request is sent; the hall closes once the recharge panel has been asked to
    // open.
    if (monthCard() == 0) {
        ui::showTip("开通月卡即可击杀特权BOSS");
        openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW, {.index = 4});
        closePanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
        return;
    }
    DungeonController::requestEnterFB(PREROGATIVE_BOSS_MAP_ID);
}
