/*
 * Draws three recharge panels from one shared model. Each build() places the fixed nodes and
 * watches a signal of the model; a redraw method then places the data under set names whenever
 * that signal comes. The give-away and the single payments also ask the server for their data at
 * the end of build(), while today's gifts are drawn at once from what the model holds. The claim
 * handlers here just send a request and change no node themselves, so a new state shows with the
 * next redraw.
 */
#include "features/recharge/dailyRecharge/DailyRechargeViews.h"

#include "base/Log.h"
#include "base/Text.h"
#include "features/recharge/RewardRows.h"
#include "features/recharge/dailyRecharge/DailyRechargeModel.h"
#include "game/recharge/RechargeController.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/recharge_fangsong.send.h"
#include "proto/single_pay.send.h"
#include "proto/today_recharge.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/util/Dates.h"
#include "ui/basics/Nodes.h"
#include "ui/basics/Stack.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/ProgressBar.h"
#include "ui/controls/UIButton.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/Labels.h"
#include "ui/windows/PanelsAhead.h"

namespace {

using DailyRechargeViewsModel = DailyRechargeModel;

constexpr ClaimCodes CODES{.claimable = CLAIM_CLAIMABLE, .claimed = CLAIM_CLAIMED};
// Four items still make the centred strip; the fifth turns the row into the scrolling preview.
constexpr size_t CENTRED_BELOW = 5;
constexpr float REMAIN_GAP = 8;
constexpr float REWARD_GAP = 18;
constexpr double DAILY_RECHARGE_VIEWS_FULL = 100;
constexpr Size REWARDS_SIZE{440, 100};

DailyRechargeViewsModel& dailyRechargeViewsModel() {
    return DailyRechargeViewsModel::getInstance();
}

// The close request has to go out first: in the other order the last request would be the one that
// shuts the panel.
void goRecharge() {
    closePanel(EventType::OPEN_CLOSE_RECHARGE_VIEW);
    openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW);
}

/// A reward row: centred while it is short, scrolling once it is long.
std::unique_ptr<Node> rewardRow(const ItemList& items, Size size) {
    if (items.size() < CENTRED_BELOW) return ui::newRewardStrip(items, {.gap = REWARD_GAP});
    auto preview = ui::newRewardPreview(size, {.gap = REWARD_GAP});
    preview->show(items);
    return preview;
}

}  // namespace

void DailyRechargeView::build() {
    setTitleTxt("每日累充");
    watch(dailyRechargeViewsModel().daily_rechargedata_new_update, [this] { showGift(); });
    // This panel sends no request of its own, so the first drawing cannot wait for the signal.
    showGift();
}

void DailyRechargeView::showGift() {
    // With no gift selected the panel asks to be closed, which can happen as early as build().
    const auto gift = dailyRechargeViewsModel().checkSelect();
    if (!gift) return closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    const int64_t today =
        dailyRechargeViewsModel().getNewDailyeData() ? dailyRechargeViewsModel().getNewDailyeData()->pay_num() : 0;
    // What is left stops at 0: a gift of 300 with 500 recharged today shows 0 and not -200.
    auto remain = ui::newLabelAtlas(text::number(std::max<int64_t>(gift->pay_num() - today, 0)),
                                    {.picture = "number/dailyRecharge.png"});
    // The name is set before the label is moved into the row, since the local variable must not be
    // used after the move.
    remain->setName("remain");
    place("remainLine", ui::newRow(REMAIN_GAP, ui::newSpr("#dailyRecharge/needTip.png"), std::move(remain),
                                   ui::newSpr("#dailyRecharge/needTip2.png")));
    place("today", ui::newMultiLabel({{"充值卡计算累充，今日已充值："}, {text::number(today), ui::color::green}}));
    place("rewards", rewardRow(GameUtil::toItems(gift->item_list()), REWARDS_SIZE));
    const int32_t state = gift->state();
    // The clamp keeps the picture name within btn_0 to btn_2 whatever state comes, while the
    // handler compares the state as it was sent. Amount and state are captured by value because
    // the gift is gone by the time of the tap. A claim names the gift by its amount, and a gift
    // not yet reached leads to the recharge panel instead.
    auto& action =
        place("action", ui::newYellow1Button(fmt::format("#dailyRecharge/btn_{}.png", std::clamp(state, 0, 2)),
                                             [payNum = gift->pay_num(), state] {
                                                 if (state == CLAIM_CLAIMABLE)
                                                     return send::m_today_recharge_get_gift_tos(payNum);
                                                 goRecharge();
                                             }));
    action.setGrey(state == CLAIM_CLAIMED);
    action.enable(state != CLAIM_CLAIMED);
}

void RechargeFangSongView::build() {
    setTitleTxt("充 值 放 送");
    setText("tip", "再充值1元，即可获得累计充值礼包1");
    bar_ = place("bar", ui::newProgress({.size = {520, 24}}));
    // A placeholder, like the tip above: updateData leaves both as they are while the model has no
    // entries.
    bar_->setString("0/999");
    place("list", ClaimList::create(recharge::rewardRows([](int64_t id) { send::m_recharge_fangsong_fetch_tos(id); })));
    // The watch is set before the request goes out, so that the answer finds the panel listening.
    watch(dailyRechargeViewsModel().recharge_fangsong_update, [this] { updateData(); });
    send::m_recharge_fangsong_info_tos();
}

void RechargeFangSongView::updateData() {
    const auto& entries = dailyRechargeViewsModel().getRechargeFangSongData();
    // This return also guards showProgress, which takes entries.front() and is called from here
    // alone.
    if (entries.empty()) return;
    std::vector<ClaimRow> rows;
    for (const auto& entry : entries) {
        // The description is the server's own rich text, with the diamonds needed put into it.
        rows.push_back({.id = entry.id(),
                        .title = HtmlUtil::fill(HtmlUtil::fromServer(entry.depict()), {entry.need_gold()}),
                        .rewards = GameUtil::toItems(entry.items()),
                        .state = CODES(entry.state())});
    }
    get<ClaimList>("list").show(std::move(rows));
    showProgress();
}

void RechargeFangSongView::showProgress() {
    const auto& entries = dailyRechargeViewsModel().getRechargeFangSongData();
    const int64_t recharged = dailyRechargeViewsModel().getHasRechargeGold();
    // The first unmet entry in the server's order is the next goal. With 40000 recharged and gifts
    // at 30000, 150000 and 490000, that is the second: 110000 remain and the bar reads
    // 40000/150000. When nothing is unmet, or the amount is already reached, the first entry
    // stands in; 500000 recharged then reads 500000/30000 on a full bar.
    const auto next = std::ranges::find(entries, CLAIM_UNMET, &moxproto::p_recharge_fangsong_entry::state);
    int64_t remaining = next == entries.end() ? 0 : next->need_gold() - recharged;
    const auto& target = next == entries.end() || remaining <= 0 ? entries.front() : *next;
    remaining = std::max<int64_t>(remaining, 0);
    // An entry that needs 0 would divide by zero, so it is logged and the bar stays empty. The
    // cast to double keeps the fraction, which whole-number division would cut to 0 below the
    // goal.
    if (target.need_gold() > 0) {
        bar_->setPercentage(std::min(DAILY_RECHARGE_VIEWS_FULL,
                                     static_cast<double>(recharged) / target.need_gold() * DAILY_RECHARGE_VIEWS_FULL));
    } else {
        gprint("充值放送：第{}档所需为0", target.id());
        bar_->setPercentage(0);
    }
    bar_->setString(fmt::format("{}/{}", recharged, target.need_gold()));
    setText("tip", "再充值" + RechargeController::getRmbByGold(remaining) + "元，即可获得" + target.libao());
    // The tip goes once the target is reached, as there is nothing left to recharge for it.
    get<Node>("tip").setVisible(target.need_gold() > recharged);
}

void RechargeSingleView::build() {
    setTitleTxt("单笔充值");
    setText("period", "");
    place("recharge", ui::opensPanel(ui::newGreen1Button("前往充值"), EventType::OPEN_CLOSE_RECHARGE_VIEW));
    place("list", ClaimList::create(recharge::rewardRows([](int64_t id) { send::m_single_pay_fetch_tos(id); })));
    watch(dailyRechargeViewsModel().single_payinfo_change, [this] { redraw(); });
    send::m_single_pay_info_tos();
}

void RechargeSingleView::redraw() {
    const auto& info = dailyRechargeViewsModel().getSingleData();
    // Without a picture for the title, the title already set stays.
    if (const auto title = ui::ownPicture("#fashionSinglePay/", "title" + dailyRechargeViewsModel().getTitle()))
        setTitleLabel(*title);
    // The rules are the server's own rich text.
    setHtml("rules", HtmlUtil::fromServer(info.desc()));
    setText("period", GameUtil::getFormatDate(info.start_time()) + "-" + GameUtil::getFormatDate(info.end_time()),
            ui::color::green);
    // The text has the form name#x#y. "decoration#10#5" puts that picture 10 and 5 beyond the
    // position that place() gives it; an offset that is no number counts as 0, and any other
    // number of parts adds no decoration.
    const auto show = text::split(info.show(), "#");
    if (show.size() == 3) {
        const auto picture = ui::ownPicture("#fashionSinglePay/", show[0]);
        if (picture) {
            auto& decoration = place("decoration", ui::newSpr(*picture));
            const Vec2 at = decoration.getPosition();
            decoration.setPosition({at.x + static_cast<float>(text::toInt(show[1]).value_or(0)),
                                    at.y + static_cast<float>(text::toInt(show[2]).value_or(0))});
        }
    }
    // The title, rules and dates above are updated even when no entries came; the rows on screen
    // are then left alone.
    if (info.list().empty()) return;
    std::vector<ClaimRow> rows;
    for (const auto& entry : info.list()) {
        rows.push_back({.id = entry.id(),
                        .title = HtmlUtil::format("单笔充值{}元可领取", entry.money()),
                        .rewards = GameUtil::toItems(entry.items()),
                        .state = CODES(entry.status())});
    }
    get<ClaimList>("list").show(std::move(rows));
}
