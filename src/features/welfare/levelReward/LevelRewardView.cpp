/*
 * Shows the waiting level gift with its items and sends the claim. The panel follows the model's
 * reward level for as long as it is open, so one panel can show one gift after another. A claim
 * closes it at once; if a further gift waits, the server's answer opens it again.
 */
#include "features/welfare/levelReward/LevelRewardView.h"

#include "base/Text.h"
#include "features/welfare/levelReward/LevelRewardController.h"
#include "features/welfare/levelReward/LevelRewardModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/state/DataGlobal.h"
#include "tables/levelGifBag.h"
#include "ui/controls/ButtonKind.h"
#include "ui/text/Labels.h"
#include "ui/windows/BackKey.h"

namespace {

// The distance from one icon's start to the next; the gap below is what remains of it after the
// scaled icon.
constexpr float ICON_STEP = 85;

/// The row's reward for the role's class; another class gets none.
ItemList rewardOfMyClass(const gameconfig::levelGifBagRow& row) {
    switch (dataGlobal().myCategory) {
        case 1: return row.zs_reward();
        case 2: return row.fs_reward();
        case 3: return row.ds_reward();
        default: return {};
    }
}

}  // namespace

void LevelRewardView::build() {
    // The role's own level stands here until a reward level with a row arrives.
    auto& level =
        place("level", ui::newLabelAtlas(text::number(myRole().level()), {"number/levelrewardnum.png", {23, 34}}));
    auto& items =
        place("items", ui::newRewardPreview({510, 85}, {.scale = 0.9f, .gap = ICON_STEP - GoodsItem::SIZE * 0.9f}));
    place("claim", ui::newRed1Button("#levelReward/font_lq.png",
                                     [] {
                                         LevelRewardController::requestGiftLevel(2);
                                         closePanel(EventType::OPEN_CLOSE_LEVEL_REWARD_PANEL);
                                     }))
        .kind(ButtonKind::Claims);
    // It has no close button: the back key puts the gift away unclaimed, and the server offers it again while it waits.
    ui::closeOnBackKey(*this, [] { closePanel(EventType::OPEN_CLOSE_LEVEL_REWARD_PANEL); });
    watch(LevelRewardModel::getInstance().rewardLevel, [&level, &items](int64_t rewardLevel) {
        const auto row = gameconfig::levelGifBag().find(rewardLevel);
        // A level without a row leaves the number and the items as they were.
        if (!row) return;
        level.setString(text::number(rewardLevel));
        items.show(rewardOfMyClass(*row));
    });
}
