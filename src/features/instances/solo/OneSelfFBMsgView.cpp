/*
 * Shows a running single-player instance in the side panel and lets the role claim its reward
 * there. Each change of run goes through updateMonsterNum, which redraws the map-dependent part
 * only when the map changes, then the kill lines, then the guide tip. The claim buttons check the
 * run again when pressed, since they are present before the instance is complete.
 */
#include "features/instances/solo/OneSelfFBMsgView.h"

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/instances/runtime/BossController.h"
#include "game/role/MultipleReward.h"
#include "ui/notices/GuideTip.h"

namespace {

constexpr size_t ONE_SELF_FB_MSG_VIEW_LINE_COUNT = 3;

void fetchReward(int times) {
    const InstanceRun& run = *DungeonModel::getInstance().run;
    if (run.isRewarded) return ui::showTip("已领取奖励");
    if (!SoloModel::isComplete(run)) return ui::showTip("当前任务未完成，奖励不可领取。");
    DungeonController::requestReward(times);
}

}  // namespace

void OneSelfFBMsgView::build() {
    placeTimeLine({.prefix = "剩余时间：", .format = GameUtil::getFormatTimes2});
    watch(DungeonModel::getInstance().endTime, &OneSelfFBMsgView::updateTime);
    watch(DungeonModel::getInstance().run, &OneSelfFBMsgView::updateMonsterNum);
    listen<EventType::GET_SUPER_VIP_INFO>(&OneSelfFBMsgView::showCost);
}

void OneSelfFBMsgView::updateMonsterNum(const InstanceRun& run) {
    // A run without a map id falls back to the map that the role is on.
    const int64_t mapId = run.mapId != 0 ? run.mapId : gameGlobal().map.mapId;
    // The exchange stores the new id and returns the old one, so updataExp runs once for each
    // change of map, not at each kill.
    if (std::exchange(mapId_, mapId) != mapId) updataExp(mapId);
    // Asking a span for more than it holds is undefined, hence the minimum: two monsters give two
    // lines, five give three.
    const auto lines = std::span(run.monsters).first(std::min(run.monsters.size(), ONE_SELF_FB_MSG_VIEW_LINE_COUNT));
    setHtml("kills", killLines(lines, {HtmlUtil::colored("击杀", ui::color::red), ui::color::def1}));
    showGuide(SoloModel::isRewardWaiting(run) && SoloModel::hasClaimButtons(mapId));
}

void OneSelfFBMsgView::updataExp(int64_t mapId) {
    // The old parts go before the early return, so a map without a clear reward does not keep
    // those of the map before it.
    for (const char* name : {"rewardTitle", "exp", "item", "fetchBtn", "fetchBtnMul", "cost"})
        if (Node* old = find(name)) old->removeFromParent();
    if (!SoloModel::hasClearReward(mapId)) return;

    const auto& instance = gameconfig::allEveryDayFBVO().at(mapId);
    const auto reward = SoloModel::rewardOf(instance);
    setText("rewardTitle", "奖励：");
    setText("exp", reward.expLine, reward.color);
    setText("item", reward.itemLine, reward.color);
    muti_ = SoloModel::multipleOf(instance);
    if (SoloModel::hasClaimButtons(mapId)) showFetchBtn();
}

void OneSelfFBMsgView::showFetchBtn() {
    auto& once = place("fetchBtn", ui::newGreen3Button("领取奖励", [] { fetchReward(REWARD_SINGLE); }));
    // Without a multiple offer the single button moves to the midpoint between STRIP_WIDTH and the
    // panel's right edge.
    if (muti_.times <= 0) return once.setPositionX((getWidth() + STRIP_WIDTH) / 2);
    place("fetchBtnMul", ui::newYellow3Button(muti_.caption(), [times = muti_.times] {
              if (MultipleReward::checkPrivilege("fbGoToVip")) fetchReward(times);
          }));
    showCost();
}

void OneSelfFBMsgView::showCost() {
    // The VIP event can arrive while no multiple button is placed, and then there is no cost to
    // show.
    if (!find("fetchBtnMul")) return;
    setText("cost", MultipleReward::hasPrivilege() ? text::number(muti_.needGold) + "钻石"
                                                   : MultipleReward::hint(muti_.needGold));
}

void OneSelfFBMsgView::showGuide(bool shown) {
    if (!shown) return ui::removeSelf(guideTip_);
    // Run updates repeat while the reward waits; the tip already shown is kept.
    if (guideTip_) return;
    const bool isPlain = muti_.times <= 0 || mapId_ == PREROGATIVE_BOSS_MAP_ID;
    // At the button's right end, where the hand leaves its caption readable.
    guideTip_ = ui::pointAtRightEnd(get(isPlain ? "fetchBtn" : "fetchBtnMul"),
                                    {.say = isPlain ? "点击领奖" : muti_.guideText()});
}
