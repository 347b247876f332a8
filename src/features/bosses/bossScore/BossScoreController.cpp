/*
 * Registers a boss score page as a tab of both boss halls. Each tab has its own page class and its
 * own source for the badge, while both name the same digits picture to be loaded ahead.
 */
#include "features/bosses/bossScore/BossScoreController.h"

#include "features/bosses/BossHallPages.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "features/bosses/bossScore/BossScoreView.h"

FEATURE_ENTRY(BossScoreController)

namespace {

// Shared by both tabs, because the level on the page is drawn with these digits.
std::vector<std::string> levelDigits() {
    return {BossScorePage::LEVEL_DIGITS};
}

}  // namespace

void BossScoreController::init() {
    BossHallPages::add(AllBossTab::Score,
                       {.label = "积分",
                        .page = [](const BossTabOptions&) { return std::make_unique<BossScoreView2>(); },
                        .badge = [] { return BossFBModel::getBossScoreTimes() > 0; },
                        .picturesAhead = levelDigits});
    BossHallPages::add(InstanceBossTab::Score,
                       {.label = "BOSS积分",
                        .page = [](const BossTabOptions&) { return std::make_unique<BossScoreView>(); },
                        .badge = [] { return BossFBModel::getTipNum(int(InstanceBossTab::Score)) != 0; },
                        .picturesAhead = levelDigits});
}
