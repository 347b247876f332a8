/*
 * Shows today's online rewards as claimable rows above a running clock, on a page that the panel
 * at the end also wraps. Data comes one way: the build asks the server, the controller fills the
 * shared model, and the model's change calls the refresh, which rebuilds the rows and restarts the
 * clock's base. A claim goes out as an event, so a row moves only once a new reply has changed the
 * model.
 */
#include "features/welfare/onlineReward/OnlineLibaoView.h"

#include <fmt/format.h>

#include "features/welfare/WelfareEvents.h"
#include "features/welfare/onlineReward/OnlineRewardController.h"
#include "features/welfare/onlineReward/OnlineRewardModel.h"
#include "game/util/Numbers.h"
#include "game/util/Rewards.h"
#include "game/widgets/goods/ClaimList.h"
#include "runtime/state/GameGlobal.h"

namespace {

OnlineRewardModel& onlineLibaoViewModel() {
    return OnlineRewardModel::getInstance();
}

// The remainder of each unit feeds the next: 3725 seconds give 1 hour, 2 minutes and 5 seconds,
// with no zero padding.
std::string onlineTimeText(int64_t seconds) {
    return fmt::format("{}时{}分{}秒", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

/// The amounts of money and experience, which have no icon of their own here.
std::string amountsOf(const OnlineRewardModel::Row& row) {
    std::string amounts;
    const std::pair<const char*, int64_t> kinds[] = {
        {"钻石", row.rewardGold()}, {"经验", row.rewardExp()}, {"元宝", row.rewardSilver()}};
    for (const auto& [name, amount] : kinds)
        if (amount != 0) amounts += fmt::format("  {}×{}", name, GameUtil::expToOther(amount));
    return amounts;
}

ClaimRow claimRowOf(const OnlineRewardModel::Row& row, int status) {
    return {.id = row.rewardID(),
            .title = HtmlUtil::escape(fmt::format("累计在线{}分钟", row.onlineMinute()) + amountsOf(row)),
            .rewards = GameUtil::rewardColumns(row),
            .state = ClaimCodes{}(status)};
}

}  // namespace

void OnlineLibaoView::build() {
    list_ = place("list", ClaimList::create(
                              {.onClaim =
                                   [](int64_t id) {
                                       dispatchEvent<EventType::REQUEST_ONLINEREWARD>({OnlineRewardRequest::FETCH, id});
                                   },
                               .claimCaption = "领取奖励",
                               .unmetCaption = "领取奖励",
                               .claimedLook = ClaimedLook::GreyButton,
                               .rowWidth = 710,
                               // The model's order: the claimed rows last, each group in table order.
                               .sorted = false}));
    // The list is placed before this, because the refresh fills it through the handle.
    watch(onlineLibaoViewModel(), &OnlineLibaoView::refresh);
    every(1, &OnlineLibaoView::showOnlineTime);
    OnlineRewardController::requestOnlineRewards({OnlineRewardRequest::QUERY, 0});
}

void OnlineLibaoView::refresh() {
    // The model's time is as old as its last update, so the clock adds the server seconds passed
    // since this moment.
    repliedAt_ = gameGlobal().serverTime;
    std::vector<ClaimRow> rows;
    for (size_t i = 0; i < onlineLibaoViewModel().tab.size(); ++i)
        rows.push_back(claimRowOf(onlineLibaoViewModel().tab[i], i < onlineLibaoViewModel().cur_list.size()
                                                                     ? onlineLibaoViewModel().cur_list[i].status
                                                                     : 0));
    // A reply that names fewer rewards than the table has leaves the others not reached.
    for (int64_t id = std::ssize(rows) + 1; id <= OnlineRewardModel::getOnlineRewardCount(); ++id)
        rows.push_back(claimRowOf(gameconfig::onlineReward().atRowNumber(id), CLAIM_UNMET));
    list_->show(std::move(rows));
    showOnlineTime();
}

void OnlineLibaoView::showOnlineTime() {
    // With 1200 seconds in the model and 5 passed since, it shows 0时20分5秒. A server clock set back
    // counts as nothing passed, so the time doesn't fall below the model's.
    const int64_t seconds =
        onlineLibaoViewModel().daily_time + std::max<int64_t>(0, gameGlobal().serverTime - repliedAt_);
    setText("online", onlineTimeText(seconds), ui::color::green);
}

void OnlineLibaoPanel::build() {
    setTitleTxt("在线礼包");
    place("content", std::make_unique<OnlineLibaoView>());
}
