/*
 * Asks the role to claim a reward, either of the current run or of a sweep, once or several times
 * over. The constructor takes the map and the sweep flag from the open request, and build looks up
 * the reward and the multiple offer by that map. Both buttons end in claim, which picks the
 * message to send. The guide points at one of them, so it relies on build having placed the
 * buttons and filled muti_.
 */
#include "features/instances/solo/RewardConfirmView.h"

#include "config/WorldConstants.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/instances/runtime/BossController.h"
#include "game/items/BagModel.h"
#include "game/role/MultipleReward.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/copy.send.h"
#include "ui/notices/GuideTip.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int GUIDE_UPPER_LEFT = 6;

/// Offers to open the bag when it is.
bool isBagFull() {
    // Returns true after raising the alert, so the caller only has to stop.
    if (!BagModel::getInstance().isBagFull()) return false;
    ui::createAlertView({.desc = "背包已满，是否打开背包界面清理背包？",
                         .btns = {{}, {.action = [] { openPanel(EventType::OPEN_CLOSE_BAG_VIEW); }}},
                         .alertTag = "surbtn",
                         .needCheckBox = false});
    return true;
}

}  // namespace

RewardConfirmView::RewardConfirmView(const OpenCloseRequest& request)
    : BasePanel({.style = 4}), options_(optionsOf<EventType::OPEN_CLOSE_DUNGEON_REWARD_VIEW>(request)) {}

void RewardConfirmView::build() {
    setTitleTxt("领奖提示");
    // Without an instance row no reward is drawn and muti_ keeps zero times, which leaves the
    // plain claim button alone, centred.
    if (const auto* instance = gameconfig::allEveryDayFBVO().find(options_.mapId)) {
        showReward(SoloModel::rewardOf(*instance));
        muti_ = SoloModel::multipleOf(*instance);
    }
    auto& once = place("fetchBtn", ui::newGreen1Button("领取奖励", [this] { claim(false); }));
    if (muti_.times > 0) {
        addMultipleClaim();
    } else {
        once.setPositionX(getWidth() / 2);
    }
    // Arrival in the main city closes the window; other map changes leave it open.
    listen<EventType::CHANGED_MAP>([this] {
        if (gameGlobal().map.mapId == MAIN_CITY_MAP_ID) close();
    });
}

void RewardConfirmView::showReward(const SoloModel::ClearReward& reward) {
    setText("exp", reward.expLine, reward.color);
    // Without an item only the experience line is shown.
    if (!reward.item) return;
    place("itemIcon", ui::newGoodsIcon(reward.item));
    setText("item", reward.itemLine, reward.color);
}

void RewardConfirmView::addMultipleClaim() {
    place("fetchBtnMul", ui::newYellow1Button(muti_.caption(), [this] {
              if (MultipleReward::checkPrivilege("goToBeVIP", "成为VIP", 1)) claim(true);
          }));
    const auto showCost = [this] { setText("cost", MultipleReward::hint(muti_.needGold)); };
    showCost();
    // The cost hint is drawn at once and again when the VIP information arrives, as the event may
    // change it.
    listen<EventType::GET_SUPER_VIP_INFO>(showCost);
}

void RewardConfirmView::claim(bool multiple) const {
    if (isBagFull()) return;
    // The two messages carry the choice differently. With an offer of 3 times, a sweep sends the
    // REWARD_MULTIPLE marker, while a run sends the 3 itself.
    if (options_.isSweep)
        return send::m_copy_sweep_tos(SWEEP_TAKE_REWARD, options_.mapId, multiple ? REWARD_MULTIPLE : REWARD_SINGLE);
    DungeonController::requestReward(multiple ? muti_.times : REWARD_SINGLE);
}

void RewardConfirmView::setGuideObject() {
    // At the button's right end, where the hand leaves the caption readable; the bubble stands above and to the left,
    // over the inset's lower edge, since to the right of the hand it would leave the window.
    if (muti_.times > 0 && (options_.isSweep || myRole().allGold() >= muti_.needGold)) {
        ui::pointAtRightEnd(get("fetchBtnMul"), {.dir = GUIDE_UPPER_LEFT, .say = muti_.guideText()});
    } else {
        ui::pointAtRightEnd(get("fetchBtn"), {.dir = GUIDE_UPPER_LEFT, .say = "免费领取"});
    }
}

// The close button only shows a reminder; this override does not close the window.
void RewardConfirmView::onCloseClickedHandler() {
    ui::showTip("您还未领取奖励！");
}
