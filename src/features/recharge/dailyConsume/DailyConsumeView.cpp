/*
 * Shows the gifts of the day with their claim states and a bar towards the next one. build() lists
 * the gifts as unmet and asks the server for the spending; the update event then runs refresh(),
 * which rebuilds the rows and moves the bar. The targets shown come from the server's reward
 * records, while the claim states are judged by the configured need, both against the spending in
 * the model.
 */
#include "features/recharge/dailyConsume/DailyConsumeView.h"

#include "base/Log.h"
#include "base/Text.h"
#include "features/recharge/RewardRows.h"
#include "features/recharge/dailyConsume/DailyConsumeEvents.h"
#include "features/recharge/dailyConsume/DailyConsumeModel.h"
#include "game/widgets/goods/ClaimList.h"
#include "proto/consume_activity.send.h"
#include "ui/controls/ProgressBar.h"
#include "ui/text/HtmlUtil.h"

namespace {

using DailyConsumeViewModel = DailyConsumeModel;
using gameconfig::consume_activityRow;

/// The target of a gift that the server has not described.
constexpr int64_t DEFAULT_TARGET = 100;
constexpr double DAILY_CONSUME_VIEW_FULL = 100;
constexpr const char* TEXT_COLOR = "#f2edca";

DailyConsumeViewModel& dailyConsumeViewModel() {
    return DailyConsumeViewModel::getInstance();
}

ClaimState stateOf(const consume_activityRow& gift) {
    // Claimed is tested first, because a claimed gift still meets its threshold and would
    // otherwise be offered again.
    if (dailyConsumeViewModel().isFetched(gift.id())) return ClaimState::Claimed;
    return gift.need_consume_gold() <= dailyConsumeViewModel().getConsume() ? ClaimState::Claimable : ClaimState::Unmet;
}

// While known is false the gift stays Unmet, whatever the model holds. A gift without a reward
// record gets a row without items.
ClaimRow rowOf(const consume_activityRow& gift, bool known) {
    const auto* record = dailyConsumeViewModel().findReward(gift.id());
    const std::string amount = record ? text::number(record->need_gold()) : "";
    return {.id = gift.id(),
            .title = HtmlUtil::font(HtmlUtil::fill(HtmlUtil::fromDesign(gift.depict()), {amount}), TEXT_COLOR),
            .rewards = record ? GameUtil::toItems(record->items()) : ItemList{},
            .state = known ? stateOf(gift) : ClaimState::Unmet};
}

void setProgressLine(BaseLayer& view, int64_t remaining, const std::string& gift) {
    view.setHtml("progress", HtmlUtil::format("再消费{}钻石即可获得{}", HtmlUtil::font(remaining, "#18d757"),
                                              HtmlUtil::font(gift, TEXT_COLOR)));
}

}  // namespace

void DailyConsumeView::build() {
    setTitleTxt("每 日 消 费");
    setProgressLine(*this, 3000, "");
    bar_ = place("bar", ui::newProgress({.size = {520, 24}}));
    bar_->setPercentage(30);
    bar_->setString("1/1000");
    gifts_ = DailyConsumeViewModel::getCurrentConfig();
    // Without gifts the list, the listener and the request are all skipped, so refresh() never
    // runs and showProgress() can count on at least one gift.
    if (gifts_.empty()) return gprint("配置出错，当天无数据");
    auto& list = place(
        "list", ClaimList::create(recharge::rewardRows([](int64_t id) { send::m_consume_activity_fetch_tos(id); })));
    std::vector<ClaimRow> rows;
    for (const auto& gift : gifts_) rows.push_back(rowOf(gift, false));
    list.show(std::move(rows));
    listen<events::UPDATE_DAILYCONSUME_INFO>([this] { refresh(); });
    send::m_consume_activity_info_tos();
}

void DailyConsumeView::refresh() {
    std::vector<ClaimRow> rows;
    for (const auto& gift : gifts_) rows.push_back(rowOf(gift, true));
    // Only the rows are sorted; gifts_ keeps its order, which showProgress() walks.
    ui::sortClaims(rows, &ClaimRow::state, &ClaimRow::id);
    get<ClaimList>("list").show(std::move(rows));
    showProgress();
}

void DailyConsumeView::showProgress() {
    if (progressDone_) return;
    const int64_t spent = dailyConsumeViewModel().getConsume();
    int64_t target = DEFAULT_TARGET, remaining = 0;
    size_t reached = 0;
    // Stops at the first gift not reached and keeps its target and remaining. With 150 spent and
    // targets of 100 and 300, the first leaves -50 and the second 150, so the bar stands at 50 and
    // reads 150/300.
    for (; reached < gifts_.size(); ++reached) {
        const auto* record = dailyConsumeViewModel().findReward(gifts_[reached].id());
        target = record ? record->need_gold() : DEFAULT_TARGET;
        remaining = target - spent;
        if (remaining > 0) break;
    }
    // When every target is met the loop ends one past the last gift, so the index steps back to
    // it.
    reached = std::min(reached, gifts_.size() - 1);
    if (target > 0) {
        bar_->setPercentage(static_cast<double>(spent) / target * DAILY_CONSUME_VIEW_FULL);
    } else {
        gprint("每日消费：第{}档所需为0", gifts_[reached].id());
        bar_->setPercentage(0);
    }
    bar_->setString(fmt::format("{}/{}", spent, target));
    setProgressLine(*this, std::max<int64_t>(remaining, 0), gifts_[reached].gife_name());
    // Once the last gift is reached the line is hidden and later calls return at once; refresh()
    // still updates the rows.
    if (reached + 1 == gifts_.size() && remaining <= 0) {
        progressDone_ = true;
        get<Node>("progress").setVisible(false);
    }
}
