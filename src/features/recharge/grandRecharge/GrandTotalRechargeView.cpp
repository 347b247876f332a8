/*
 * Draws the recharge panel from the shared model and sends claims through the controller. build()
 * lays out the fixed parts, asks for the state and listens; the state event leads to refresh(),
 * which fills the period and rules and makes the tabs once. Tab choices, refreshes and claim
 * replies end in showTier(), which draws one tier and remembers it in tier_. The panel changes no
 * status itself: a claim shows as claimed only once the model holds it as claimed.
 */
#include "features/recharge/grandRecharge/GrandTotalRechargeView.h"

#include <ranges>

#include "base/Log.h"
#include "base/Text.h"
#include "config/codes/ClaimStatus.h"
#include "features/recharge/grandRecharge/GrandTotalRechargeController.h"
#include "features/recharge/grandRecharge/GrandTotalRechargeEvents.h"
#include "features/recharge/grandRecharge/GrandTotalRechargeModel.h"
#include "game/util/Numbers.h"
#include "game/util/Rewards.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/util/Dates.h"
#include "ui/basics/Nodes.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/ScrollView.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/PanelsAhead.h"

namespace {

using GrandTotalRechargeViewModel = GrandTotalRechargeModel;

// Indexed by claim status: 0 not reached, 1 claimable, 2 claimed.
constexpr const char* BTN_NAME[] = {"未达成", "领取奖励", "已领取"};
// PAID_AMOUNT is the number's place among the three parts of the paid label, counted from 1.
constexpr int DAY_ROWS = 4, PAID_AMOUNT = 2;
constexpr float GRAND_TOTAL_RECHARGE_VIEW_RULES_WIDTH = 760;
/// More than the event ever has: what lies beyond is not drawn.
constexpr int MOST_TIERS = 12;
constexpr size_t GRAND_TOTAL_RECHARGE_VIEW_MOST_REWARDS = 12;

GrandTotalRechargeViewModel& grandTotalRechargeViewModel() {
    return GrandTotalRechargeViewModel::getInstance();
}

/// Diamonds in yuan, a part of a yuan counting as a whole one; 0 where the ratio is unknown.
int64_t grandTotalRechargeViewYuanOf(int64_t diamonds) {
    const int64_t ratio = GameUtil::getPayRatio();
    // The check comes before the division, which a ratio of 0 would break.
    if (ratio <= 0) {
        gprint("累计连充：充值比例为{}", ratio);
        return 0;
    }
    // With a ratio of 10, 995 gives 99 and a remainder of 5, so 100; 1000 divides evenly and also
    // gives 100.
    return diamonds / ratio + (diamonds % ratio > 0 ? 1 : 0);
}

const char* captionOf(int32_t status) {
    // A status outside the table gets the caption of an unmet row instead of reading past the
    // array.
    return status >= 0 && status < static_cast<int32_t>(std::size(BTN_NAME)) ? BTN_NAME[status] : BTN_NAME[0];
}

ClaimListOptions rowOptions(int64_t accpay) {
    // The tier is captured by value, since a tap comes after showTier() has returned; the list
    // supplies the day.
    return {.onClaim = [accpay](int64_t day) { GrandTotalRechargeController::m_accpay_fetch_tos(accpay, day); },
            .claimCaption = BTN_NAME[CLAIM_CLAIMABLE],
            .unmetCaption = BTN_NAME[0],
            .rowWidth = 880};
}

}  // namespace

void GrandTotalRechargeView::build() {
    setTitleLabel("#grandrecharge/title.png");
    GrandTotalRechargeController::m_accpay_info_tos();
    setText("period", "2018年2月29日-2018年2月31日", ui::color::green);
    place("rules", ui::newScrollview())
        .setContent(ui::newHtmlLabel(Markup(""), {.width = GRAND_TOTAL_RECHARGE_VIEW_RULES_WIDTH, .fontSize = 18}));
    place("recharge", ui::opensPanel(ui::newYellow1Button("前往充值"), EventType::OPEN_CLOSE_RECHARGE_VIEW));
    place("paid", ui::newMultiLabel({{"今日已充值："}, {"0", ui::color::green}, {"元"}}, {.fontSize = 20}));
    place("fourClaimed", ui::newSpr("#grandrecharge/ylq.png")).setVisible(false);
    listen<EventType::UPDATE_GRANDTORECHARGE_VIEW>([this] { refresh(); });
    listen<EventType::FENTCH_UPDATE_GRANDTORECHARGE_VIEW>([this] {
        grandTotalRechargeViewModel().getAccpayInfo();
        showTier(tier_);
    });
}

void GrandTotalRechargeView::refresh() {
    const auto& info = grandTotalRechargeViewModel().getAccpayInfo();
    setText("period", GameUtil::getFormatDate(info.start_time()) + "-" + GameUtil::getFormatDate(info.end_time()),
            ui::color::green);
    // The rules are rich text that the server writes for the event.
    get<ScrollView>("rules").setContent(ui::newHtmlLabel(
        HtmlUtil::fromServer(info.desc()), {.width = GRAND_TOTAL_RECHARGE_VIEW_RULES_WIDTH, .fontSize = 18}));
    // The tabs wait for the first state that has tiers and are then kept, so later states don't
    // build them again.
    if (!hasTabs_ && info.accpay_list_size() > 0) {
        hasTabs_ = true;
        std::vector<std::string> labels;
        for (const auto& tier : info.accpay_list() | std::views::take(MOST_TIERS))
            labels.push_back(fmt::format("充值{}元", grandTotalRechargeViewYuanOf(tier.accpay())));
        place("tabs",
              ui::newTabBar({.labels = labels,
                             .onSelect = [this](int tab) { showTier(tab); },
                             .badge = [](int tab) { return grandTotalRechargeViewModel().isNoticeByIndex(tab); },
                             .badgeText = "N"}));
    }
    if (hasTabs_) showTier(tier_);
}

void GrandTotalRechargeView::showTier(int tier) {
    const auto& info = grandTotalRechargeViewModel().getAccpayInfo();
    // Set before the range check, so today's amount is shown even when there are no tiers.
    get<MultiLabel>("paid").setString(text::number(grandTotalRechargeViewYuanOf(info.pay_gold())), PAID_AMOUNT);
    if (tier < 1 || tier > info.accpay_list_size()) return;
    tier_ = tier;
    if (auto* tabs = find<TabBar>("tabs")) tabs->refreshBadges();
    const auto& shown = info.accpay_list(tier - 1);
    std::vector<ClaimRow> rows;
    const moxproto::p_accpay_day* allDays = nullptr;
    for (const auto& row : shown.day_list()) {
        if (row.day() == ACCPAY_ALL_DAYS) {
            // Points into the model's message, so it serves only this drawing; the button below
            // captures plain values instead.
            allDays = &row;
            continue;
        }
        // Extra day rows are skipped without leaving the loop, because the sorted row of all four
        // days comes after them.
        if (static_cast<int>(rows.size()) == DAY_ROWS) continue;
        rows.push_back({.id = row.day(),
                        .title = HtmlUtil::format("第{}天", row.day()),
                        .rewards = GameUtil::toItems(row.rewards()),
                        .state = ClaimCodes{}(row.status()),
                        .threshold = row.day()});
    }
    if (!rows.empty()) place("list", ClaimList::create(rowOptions(shown.accpay()))).show(std::move(rows));

    // Without a row for all four days the button reads as not reached and is disabled.
    const int32_t status = allDays ? allDays->status() : 0;
    place("fourRewards", ui::newRewardStrip(allDays ? GameUtil::toItems(allDays->rewards()) : ItemList{},
                                            {.limit = GRAND_TOTAL_RECHARGE_VIEW_MOST_REWARDS}));
    auto& claim = place("fourClaim", ui::newRed1Button(captionOf(status), [accpay = shown.accpay(), status] {
                            if (status == CLAIM_CLAIMABLE)
                                GrandTotalRechargeController::m_accpay_fetch_tos(accpay, ACCPAY_ALL_DAYS);
                        }));
    claim.kind(ButtonKind::Claims).setGrey(status != CLAIM_CLAIMABLE);
    claim.enable(status == CLAIM_CLAIMABLE);
    // The button and the claimed picture are never shown together: status 2 hides the one and
    // shows the other.
    claim.setVisible(status != CLAIM_CLAIMED);
    get<Node>("fourClaimed").setVisible(status == CLAIM_CLAIMED);
}
