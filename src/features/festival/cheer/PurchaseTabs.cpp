/*
 * Builds three pages that are drawn from what the model holds under the tab's id_: a gift for each
 * day, rewards by recharge tier, and score steps with a box. Each build() sets a watch on the
 * model, and updateView() redraws the page, or leaves it untouched while the model has no entry
 * for the id. In the daily page updateView() goes on to selectDay(), which fills the page for one
 * day and starts the countdown that feeds showTimeLeft(). The buttons send requests or open the
 * recharge panel and change nothing on the page themselves; a new state shows when the model's
 * next signal arrives.
 */
#include "features/festival/cheer/PurchaseTabs.h"
#include "features/festival/cheer/ServerCells.h"

#include "base/Containers.h"
#include "base/Text.h"
#include "features/festival/cheer/HolidayCheerModel.h"
#include "game/animation/Effects.h"
#include "game/util/Decorations.h"
#include "game/util/Rewards.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/jieri2.send.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "runtime/util/Durations.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/text/Labels.h"
#include "ui/text/StrikeThrough.h"

namespace {

using moxproto::p_jieri2_daily_gift;
using moxproto::p_jieri2_daily_gift_day;
using moxproto::p_jieri2_danbi_tier;
using Day = p_jieri2_daily_gift_day;

constexpr float BUY_GLOW_X = 0.77f, BUY_GLOW_Y = 0.9f;
constexpr double INFO_DELAY = 0.3;
// A double, so that dividing a price by it keeps the fraction: 1250 becomes 12.5, where an integer
// would give 12.
constexpr double YUAN = 100;
// The refill rows derive their gap from REFILL_SCALE as 100 - 76 * 0.9 = 31.6, so the scaled 76
// and the gap add up to 100 whatever the scale is.
constexpr float REFILL_SCALE = 0.9f, TREASURE_SCALE = 0.8f;
constexpr int64_t RECHARGE_TAB = 1;
/// The price digits: a point, a slash that is never shown, then 0 to 9.
const DigitStrip PRICE_DIGITS{.picture = "number/dailypurchase_num.png", .cell = {14, 21}, .first = '.'};

// The ends of sales come from the server, so they are compared with the server's clock and not
// with the device's.
int64_t now() {
    return gameGlobal().serverTime;
}

void openRecharge() {
    openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW, {.index = RECHARGE_TAB});
}

/// A name that the server gives for the day's effect is one of the feature's own effects, or none.
bool isOwnEffect(const std::string& name) {
    return ui::isPlainName(name) && name.starts_with("jieri2_");
}

}  // namespace

int DailyPurchaseView::initialDay(const p_jieri2_daily_gift& info, int64_t now) {
    for (const Day& day : info.data_list()) {
        // A received day still counts while its sale runs, a day not on sale never does. With now
        // = 1000, a received day that ended at 900 is passed over, so is a NOT_ON_SALE day that
        // ends at 2000, and a TO_BUY day after them is the one returned.
        if (day.state() == TO_BUY || day.state() == BOUGHT || (day.state() != NOT_ON_SALE && day.end_date() > now))
            return day.day();
    }
    return 1;
}

void DailyPurchaseView::build() {
    days_ = place("days",
                  ui::newList<Day>({.cell = "DailyPurchaseView.day", .direction = ui::Direction::Horizontal},
                                   [this](TableCell& cell, const Day& day) {
                                       // The builder reads selected_ while it paints, so the list
                                       // has to be shown again after each change of the selection.
                                       cell.setPicture("bg", day.day() == selected_ ? "#dailypurchase/tab_2.png"
                                                                                    : "#dailypurchase/tab_1.png");
                                       // Pictures are used for days 1 to 4 only; any other number
                                       // is written as text.
                                       if (day.day() >= 1 && day.day() <= 4)
                                           cell.setPicture("name", fmt::format("#dailypurchase/day{}.png", day.day()));
                                       else
                                           cell.setText("name", fmt::format("第{}天", day.day()));
                                   }));
    days_->onSelect([this](const Day& day) { selectDay(day.day()); });
    // What the model holds shows at once; later infos rebuild the page.
    watch(model().HolidayCheerInfo_update, [this] { updateView(); });
    updateView();
}

void DailyPurchaseView::updateView() {
    const auto* info = model().dailyPurchase(id_);
    if (!info) return;
    days_->show(info->data_list());
    // selected_ is 0 until a day has been shown. After that a new info keeps the player's choice
    // instead of jumping back to the initial day.
    selectDay(selected_ == 0 ? initialDay(*info, now()) : selected_);
    // The next end of a day's sale asks for the new state, once.
    dayEnd_.stop();
    // 0 means that no coming end has been found yet.
    int64_t nextEnd = 0;
    for (const Day& day : info->data_list()) {
        // An end that falls on this very second is not later than now, so the search for the next
        // end passes it by; the new state is asked for here instead.
        if (day.end_date() == now()) after(INFO_DELAY, send::m_jieri2_daily_gift_info_tos);
        // Keeps the earliest end still ahead: with now = 1000 and ends at 900, 1500 and 1200, the
        // result is 1200.
        if (day.end_date() > now() && (nextEnd == 0 || day.end_date() < nextEnd)) nextEnd = day.end_date();
    }
    // This deadline covers all the days, whichever is selected, and asks the server; countdown_
    // follows the selected day alone and only redraws its time.
    if (nextEnd > 0)
        dayEnd_.until(nextEnd, {.onEnd = [this] { after(INFO_DELAY, send::m_jieri2_daily_gift_info_tos); }});
}

// Fills the page for one day. It runs for a tap and for every update, so it has to undo whatever
// the day shown before left behind.
void DailyPurchaseView::selectDay(int number) {
    const auto* info = model().dailyPurchase(id_);
    const Day* day = info ? nth(info->data_list(), number) : nullptr;
    if (!day) return;
    const int64_t left = day->end_date() - now();
    // The first selection is let through even for a day that is not on sale yet: initialDay() can
    // fall back to day 1, and refusing it would leave the page without a day.
    if (day->state() == NOT_ON_SALE && left > 0 && selected_ != 0) {
        ui::showTip("活动未开启");
        return;
    }
    // Must be set before the list is shown, since the cells compare their day with it to choose
    // the tab picture.
    selected_ = number;
    days_->show(info->data_list());
    if (const auto title = ui::ownPicture("#dailypurchase/", day->bg_words())) setPicture("title", *title);
    if (const auto bonus = ui::ownPicture("#dailypurchase/", day->gold_show())) setPicture("bonus", *bonus);
    const ItemList items = GameUtil::genItemReward(day->show_rewards());
    // Half the items, rounded up, make the columns, which gives at most two rows: 5 items take 3
    // columns, 4 items take 2.
    place("rewards", ui::newRewardStrip(items, {.gap = 40, .columns = static_cast<int>((items.size() + 1) / 2)}));
    // The empty node is placed even when the day names no effect of the feature's own, so the page
    // has an effect node either way.
    auto& effect = place("effect", ui::newNode());
    if (isOwnEffect(day->item_show())) AnimationManager::showEffect(day->item_show(), effect);

    const int state = day->state();
    // What the day before showed; the button and the prices are made below.
    for (const char* name : {"buy", "claimed", "mark", "oldPrice", "newPrice", "yuan1", "yuan2"})
        if (auto* node = find<Node>(name)) node->setVisible(false);
    // A received day shows neither button nor prices; both were hidden above and stay so.
    if (state == RECEIVED) {
        setShown({"claimed"}, true);
        setPicture("mark", "#dailypurchase/missedPurchase.png").setVisible(true);
    } else {
        // The id, the day and the state are captured by value, so a tap acts on the day as it was
        // drawn: a bought day is received, another is bought.
        auto& buy = place("buy", ui::newRed1Button(state == BOUGHT ? "可领取" : "购买", [id = id_, number, state] {
                              if (state == BOUGHT)
                                  send::m_jieri2_daily_gift_receive_tos(id, number);
                              else
                                  send::m_jieri2_daily_gift_buy_tos(id, number);
                          }));
        buy.setGrey(state == NOT_ON_SALE);
        if (state == BOUGHT) GameUtil::addEffToBtn(buy, {}, BUY_GLOW_X, BUY_GLOW_Y);
        // Only a day that can be bought goes without a mark.
        if (state != TO_BUY)
            setPicture("mark", state == NOT_ON_SALE ? "#dailypurchase/end.png" : "#dailypurchase/missedPurchase.png")
                .setVisible(true);
        auto& oldPrice = place("oldPrice", ui::newLabelAtlas(text::number(day->old_rmb() / YUAN), PRICE_DIGITS));
        ui::strikeThrough(oldPrice, {.picture = "#dailypurchase/xian.png"});
        place("newPrice", ui::newLabelAtlas(text::number(day->rmb() / YUAN), PRICE_DIGITS));
        setShown({"yuan1", "yuan2"}, true);
    }
    // Stopped before the early return, or the countdown of the day shown before would go on
    // writing its time over an expired day.
    countdown_.stop();
    if (left <= 0) return showTimeLeft(left, state);
    // The state is captured as drawn. The countdown starts last because showTimeLeft() looks up
    // the button placed above.
    countdown_.until(day->end_date(), {.onSecond = [this, state](int64_t seconds) { showTimeLeft(seconds, state); },
                                       .onEnd = [this, state] { showTimeLeft(0, state); }});
}

void DailyPurchaseView::showTimeLeft(int64_t left, int state) {
    if (left > 0) {
        setText("time", GameUtil::getBuffTimeFormat2(left), ui::color::green);
        return;
    }
    setText("time", "活动已过期", ui::color::red);
    // A received day has its button hidden by selectDay(), so there is nothing to grey. For the
    // others the end of the sale, left at 0 or below, greys it.
    if (state != RECEIVED) {
        if (auto* buy = find<UIButton>("buy")) buy->setGrey(true);
    }
}

void SingleRefillView::build() {
    // What the model holds shows at once; later infos rebuild the page.
    watch(model().HolidayCheerInfo_update, [this] { updateView(); });
    updateView();
}

void SingleRefillView::updateView() {
    const auto* info = model().singleRefill(id_);
    if (!info) return;
    // The day's date twice: the single recharges count for today.
    const std::string today = GameUtil::getFormatDate(now());
    setHtml("period", HtmlUtil::font(today + "-" + today, "#00ff00", 20));
    setHtml("rules", HtmlUtil::fromServer(info->depict()));
    // Copied because the model's list is read through a const pointer and the rows need an order
    // of their own.
    std::vector<p_jieri2_danbi_tier> tiers(info->data_list().begin(), info->data_list().end());
    // Tiers with rewards left come first, then the smaller sum. Tiers of 100 with none left, 500
    // with 2 and 50 with 1 come out as 50, 500, 100; equal ones keep the server's order.
    std::ranges::stable_sort(tiers, [](const auto& a, const auto& b) {
        if ((a.last_times() > 0) != (b.last_times() > 0)) return a.last_times() > 0;
        return a.money() < b.money();
    });
    auto& list = placeOnce("list", [id = id_] {
        return ui::newList<p_jieri2_danbi_tier>(
            {.cell = "SingleRefillView.row", .gap = 4}, [id](TableCell& row, const p_jieri2_danbi_tier& tier) {
                row.setText("title", fmt::format("单笔充值{}元", tier.money()));
                row.placeOnce("rewards",
                              [] {
                                  return std::make_unique<RewardPreview>(
                                      Size{500, 84},
                                      RewardStripOptions{.scale = REFILL_SCALE, .gap = 100 - 76 * REFILL_SCALE});
                              })
                    .show(GameUtil::genItemReward(tier.rewards_str()));
                row.setShown({"claimed"}, tier.last_times() == 0);
                // A tier that is used up shows only its claimed mark. The two nodes are hidden by
                // lookup because the row may not have them, hence the null check.
                if (tier.last_times() == 0) {
                    for (const char* name : {"claim", "times"})
                        if (auto* node = row.find<Node>(name)) node->setVisible(false);
                    return;
                }
                // With a reward waiting the button claims it by the tier's gift id; otherwise it
                // leads to the recharge panel.
                if (tier.state())
                    row.place("claim", ui::newYellow3Button("可领取", [id, gift = tier.gift_id()] {
                                  send::m_jieri2_danbi_receive_tos(static_cast<int32_t>(id), gift);
                              }));
                else
                    row.place("claim", ui::newYellow3Button("去充值", openRecharge));
                row.setText("times", fmt::format("剩余领取：{}/{}次", tier.last_times(), tier.max_times()));
                // Shows the nodes again in case the row hid them for a tier that was used up.
                row.setShown({"claim", "times"}, true);
            });
    });
    list.show(tiers);
}

void RareTreasuresView::build() {
    setText("scoreCaption", "当前累计充值积分：", ui::color::yellow);
    setText("score", "0");
    place("recharge", ui::newCustomButton("#raretreasures/btn.png", openRecharge));
    // The watch is in place before the request goes out, so the answer cannot be missed. Until
    // then the score reads 0.
    watch(model().HolidayCheerInfo_Request, [this] { updateView(); });
    send::m_jieri2_treasure_info_tos();
}

void RareTreasuresView::updateView() {
    const auto* info = model().rareTreasures(id_);
    if (!info) return;
    setText("score", text::number(info->cur_score()), ui::color::white);
    const ItemList box = GameUtil::genItemReward(info->show_rewards());
    // Only the first reward stands for the box, and an empty list places no icon.
    if (!box.empty()) place("box", ui::newGoodsIcon(box.front(), TREASURE_SCALE));
    for (int place = 1; place <= STEPS; ++place) {
        // The loop variable hides the member function of the same name, so the call needs this->.
        auto& step = this->place(fmt::format("step{}", place), ui::newView("RareTreasuresView.step"));
        const auto* entry = nth(info->show_step_rewards(), place);
        // A step without an entry keeps its place as a bare view.
        if (!entry) continue;
        const ItemList items = GameUtil::genItemReward(entry->val2());
        if (!items.empty()) step.place("icon", ui::newGoodsIcon(items.front(), TREASURE_SCALE));
        // The step's key holds a number that gives the position in data_list of the entry with the
        // step's score. A key of "3" reads the third entry's val; a key without digits, or a
        // position the list does not have, leaves the score at 0.
        const auto keys = festival::numbersIn(entry->key());
        const auto* scoreEntry = keys.empty() ? nullptr : nth(info->data_list(), keys.front());
        const int64_t score = scoreEntry ? scoreEntry->val() : 0;
        const bool reached = score < info->cur_score();
        Markup line = HtmlUtil::format("{}/{}", info->cur_score(), score);
        if (reached) line = line + HtmlUtil::font("(已领取)", "#00ff00", 16);
        step.setHtml("progress", line);
        step.setShown({"done"}, reached);
    }
}
