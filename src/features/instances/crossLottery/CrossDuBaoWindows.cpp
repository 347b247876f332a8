/*
 * Builds the contents of three lottery windows: the past periods, the buyers of one period and the
 * recharges that grant tickets. All three read the CrossLotteryModel singleton. The history window
 * redraws its chosen tab when either history list changes, and the recharge window greys its
 * buttons again when the period changes. The buyers window watches nothing: it reads the stored
 * reply and the stored question once, while it is built. A history card leads on either to that
 * window, by a request through the controller, or to a popup drawn from numbers already held.
 */
#include "features/instances/crossLottery/CrossDuBaoWindows.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "features/instances/crossLottery/CrossDuBaoView.h"
#include "features/instances/crossLottery/CrossLotteryController.h"
#include "features/instances/crossLottery/CrossLotteryEvents.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "ui/lists/ScrollView.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/NoThroughLayer.h"

namespace {

using HtmlUtil::colored;
using Period = CrossLotteryModel::Period;

constexpr size_t NUMBERS_ON_CARD = 4;
constexpr int POPUP_COLUMNS = 4;
constexpr Size POPUP_SIZE{400, 240};
constexpr Vec2 POPUP_OFFSET{200, 100};
/// How far the popup keeps from the window's edges, clear of its frame.
constexpr float POPUP_MARGIN = 20;
constexpr int POPUP_Z = 9999;
constexpr Color NOTICE_COLOR = Color::rgb(0x948152);
constexpr Color REFUND_COLOR = Color::rgb(0x09e335);
constexpr int NOTICE_EMPHASIS_SIZE = 21;
constexpr int REFUND_SIZE = 16;

CrossLotteryModel& crossDuBaoWindowsModel() {
    return CrossLotteryModel::getInstance();
}

// The icon stands for one piece at 0.8 scale. Its bind flag comes from the lottery's table through
// the model, so an item the table lacks is drawn as bound.
std::unique_ptr<GoodsItem> newPrizeIcon(int64_t itemId) {
    return ui::newGoodsIcon(config::Item{itemId, 1, crossDuBaoWindowsModel().getCrossDuoBaoItemIsBind(itemId)}, 0.8f);
}

/// Up to four, the fourth followed by "..", the award number in the highlight colour.
Markup myNumbersText(const Period& period) {
    // The early return gives the player's absence its own words; below it there is at least one
    // number to print.
    if (period.my_no_list_size() == 0) return "未参与";
    Markup line;
    const size_t shown = std::min<size_t>(period.my_no_list_size(), NUMBERS_ON_CARD);
    for (size_t i = 0; i < shown; ++i) {
        const int64_t number = period.my_no_list(static_cast<int>(i));
        if (i > 0) line += " ";
        line += colored(text::number(number), number == period.award_no() ? ui::color::def1 : ui::color::blue);
    }
    // The whole count is tested here, not `shown`, which never exceeds four. Numbers 5 to 9 give
    // "5 6 7 8..", while 1 to 4 give "1 2 3 4" without dots.
    if (static_cast<size_t>(period.my_no_list_size()) > NUMBERS_ON_CARD) line += "..";
    return line;
}

// A number other than 0 is printed as the result. With 0 the period's state decides: the period on
// sale, while its status is below DRAWN, reads as in progress, and the rest read as a draw
// cancelled for want of sales.
std::string luckyNumberText(const Period& period) {
    if (period.award_no() != 0) return text::number(period.award_no());
    return crossDuBaoWindowsModel().isUndecided(period.id()) ? "正在进行中" : "售出分数未达标，取消开奖";
}

// A role id of 0 means that nobody won. The stamp follows the caller's rule alone and is set on
// both paths, so the two can be changed separately.
void fillWinner(TableCell& card, const Period& period, bool showsStamp) {
    if (period.role_id() == 0) {
        card.setText("winner", "无", ui::color::blue);
    } else {
        card.setText("winner",
                     fmt::format("{}({})   {}份", period.server_name(), period.role_name(), period.buy_amount()),
                     CrossLotteryModel::isMine(period) ? ui::color::def1 : ui::color::blue);
    }
    card.setShown({"stamp"}, showsStamp);
}

}  // namespace

void CrossDuBaoHistoryView::build() {
    setTitleTxt("竞 夺 记 录");
    place("tabs", ui::newTabBar({.labels = {"往期记录", "中奖记录", "参与记录"}, .onSelect = [this](int tab) {
                                     // `tab_` starts at 0, which is no tab's number, so the first
                                     // choice always passes this test. Choosing the tab already
                                     // shown does nothing, which keeps the list's scroll position.
                                     if (tab != tab_) fleshHistoryView(tab);
                                 }}));
    // The row filler reads `tab_` when it draws a card, not when it is created, so one filler
    // serves the three tabs.
    const auto fill = [this](TableCell& card, const Period& period) { addInforOfHistory(card, period); };
    place("list", ui::newList<Period>({.cell = "CrossDuBaoHistoryView.card"}, fill));
    const auto redraw = [this] {
        // Until a tab has been chosen there are no rows to refresh, and a reply that comes that
        // early is drawn by the first choice.
        if (tab_ > 0) fleshHistoryView(tab_);
    };
    // Both lists are watched for every tab because the tab of all periods merges the player's
    // numbers from `myHistory` into the rows of `allHistory`.
    watch(crossDuBaoWindowsModel().allHistory, redraw);
    watch(crossDuBaoWindowsModel().myHistory, redraw);
}

void CrossDuBaoHistoryView::fleshHistoryView(int tab) {
    // This must come before the list is shown, since addInforOfHistory chooses the card's layout
    // by `tab_`.
    tab_ = tab;
    const std::vector<Period> rows = crossDuBaoWindowsModel().rowsOf(tab);
    setShown({"empty"}, rows.empty());
    auto& list = get<ListView<Period>>("list");
    list.show(rows);
    // The list goes back to its start after a redraw caused by a reply too, not just after a
    // change of tab.
    list.scrollToIndex(1);
}

void CrossDuBaoHistoryView::addInforOfHistory(TableCell& card, const Period& period) {
    const bool isAllPeriods = tab_ == CrossLotteryModel::ALL_PERIODS;
    // A copy of the numbers, because the button's callback below runs after this method has
    // returned and captures them by value.
    const std::vector<int64_t> mine{period.my_no_list().begin(), period.my_no_list().end()};
    card.setText("title", fmt::format("第{}期", period.id()), ui::color::def1);
    card.place("prize", newPrizeIcon(period.award_item()));
    // On the tab of all periods it is enough that the player is the winner. On the other two the
    // award number must also be among the player's own: role 77 with numbers 1 to 4 and award
    // number 2 gets the stamp.
    fillWinner(card, period, CrossLotteryModel::isMine(period) && (isAllPeriods || contains(mine, period.award_no())));
    card.setText("lucky", luckyNumberText(period));
    // The same test as in luckyNumberText, so for the period on sale the time and the lucky number
    // agree that the draw is still to come.
    card.setText("time", crossDuBaoWindowsModel().isUndecided(period.id())
                             ? "正在进行中"
                             : CrossLotteryModel::formatMillis(period.time()));
    // Rows of all periods may carry the player's numbers as well, but that layout gives the room
    // to the sales figures, so the text is emptied and its caption hidden.
    card.setHtml("mine", isAllPeriods ? Markup() : myNumbersText(period));
    card.setShown({"mineCaption", "mine"}, !isAllPeriods);
    card.setHtml("sales", isAllPeriods
                              ? colored(fmt::format("(实际总售:{}份)", period.total_sale_num()), ui::color::red) +
                                    colored(fmt::format("(对应时时彩:{}期)", period.ssc_no()), ui::color::green)
                              : "");

    // The player's own tabs need the button just when the card cuts the numbers short: four
    // numbers fit and hide it, five show it.
    const bool hasDetails = isAllPeriods || mine.size() > NUMBERS_ON_CARD;
    auto& details = card.place("details", ui::newBlue3Button("查看详情", [this, isAllPeriods, period, mine] {
                                   // The buyers have to be fetched from the server, and their
                                   // window opens when the reply comes. The player's numbers are
                                   // at hand, so their popup opens at once.
                                   if (isAllPeriods)
                                       return CrossLotteryController::askBuyers(period.id(), period.award_item());
                                   showMoreMyList(mine, period.award_no());
                               }));
    details.setVisible(hasDetails);
}

// Shows the numbers in rows of four over the history window, which becomes the popup's parent. In
// a window of 575 by 535 the centre is x = min(487.5, 355) = 355 and y = min(367.5, 395) = 367.5,
// so the limit applies to the width and the full offset to the height.
void CrossDuBaoHistoryView::showMoreMyList(const std::vector<int64_t>& numbers, int64_t awardNo) {
    auto popup = ui::newNoThroughLayer({.size = POPUP_SIZE, .outclose = true});
    ui::addChild(*popup, ui::new9Spr("#common/tipsBg.png", POPUP_SIZE), {0, 0}, anchor::BOTTOM_LEFT, -1);
    auto area = ui::newScrollview();
    // Twenty less each way, together with the position {10, 10} below, leaves a border of 10 on
    // all four sides of the background.
    area->setContentSize({POPUP_SIZE.width - 20, POPUP_SIZE.height - 20});
    area->setContent(newNumberGrid(numbers, POPUP_COLUMNS, awardNo));
    area->scrollToTop();
    ui::addChild(*popup, std::move(area), {10, 10}, anchor::BOTTOM_LEFT);
    // Right of and above the middle, but no further than the window's own edges: the whole offset would carry the
    // popup past the window's right side.
    const Vec2 centre{std::min(getWidth() / 2 + POPUP_OFFSET.x, getWidth() - POPUP_MARGIN - POPUP_SIZE.width / 2),
                      std::min(getHeight() / 2 + POPUP_OFFSET.y, getHeight() - POPUP_MARGIN - POPUP_SIZE.height / 2)};
    ui::addChild(*this, std::move(popup), centre, anchor::CENTER, POPUP_Z).setName("numbersPopup");
}

void CrossDuBaoBuyersView::build() {
    setTitleTxt("参 与 记 录");
    const auto& history = crossDuBaoWindowsModel().buyers.history();
    // Without buyers the window keeps its title and gets no list at all.
    if (history.empty()) return;
    std::vector<moxproto::p_cross_lottery_buyer> buyers{history.begin(), history.end()};
    // The sort works on a copy and leaves the model's reply as it came. Being stable, it keeps the
    // server's order among purchases made at the same time.
    std::ranges::stable_sort(buyers, std::greater(), &moxproto::p_cross_lottery_buyer::time);
    // The question is copied into the filler, so the cards of this window keep their period and
    // prize even when another period is asked for later.
    const auto fill = [asked = crossDuBaoWindowsModel().asked](TableCell& card,
                                                               const moxproto::p_cross_lottery_buyer& buyer) {
        card.setText("title", fmt::format("第{}期", asked.id), ui::color::def1);
        card.place("prize", newPrizeIcon(asked.prize));
        card.setText("buyer", fmt::format("{}   ({})", buyer.server_name(), buyer.role_name()));
        card.setText("count", text::number(buyer.buy_amount()));
        card.setText("time", CrossLotteryModel::formatMillis(buyer.time()));
    };
    place("list", ui::newList<moxproto::p_cross_lottery_buyer>({.cell = "CrossDuBaoBuyersView.card"}, fill))
        .show(buyers);
}

namespace {

// One recharge on offer. `tickets` is both what it grants and how many must remain for it to be
// offered; `fen` is the price in hundredths of a yuan, the form in which the server lists
// recharges already used.
struct Recharge {
    const char* caption;
    int64_t goodsId;
    int64_t rmb;
    int64_t tickets;
    int64_t fen;
};

// Each ticket costs 6 yuan: 30 / 6 = 5 and 198 / 6 = 33. `fen` must stay 100 times `rmb`, or a
// used recharge would not be recognised.
constexpr Recharge RECHARGES[] = {
    {"充值6元", 1002, 6, 1, 600}, {"充值30元", 1003, 30, 5, 3000}, {"充值198元", 1006, 198, 33, 19800}};

// With 32 tickets left the recharges for 1 and 5 are offered and the one for 33 is not. A
// `has_buy_gold` of [600] withdraws the first alone, however many tickets remain.
bool isAvailable(const Recharge& recharge, const moxproto::m_cross_lottery_info_toc& period) {
    return !contains(period.has_buy_gold(), recharge.fen) && period.remain_amount() >= recharge.tickets;
}

Markup noticeText() {
    const auto emphasis = [](const Markup& words) { return HtmlUtil::font(words, NOTICE_COLOR, NOTICE_EMPHASIS_SIZE); };
    return colored("    每充值", NOTICE_COLOR) + emphasis("6元") + colored("可购买", NOTICE_COLOR) + emphasis("1个") +
           colored("抽奖券号", NOTICE_COLOR) + "<br/>" + colored("每个额度可购买", NOTICE_COLOR) + emphasis("1次") +
           colored(",请任意购买。", NOTICE_COLOR);
}

}  // namespace

void CrossDuBaoBuyView::build() {
    setTitleTxt("提 示");
    setHtml("notice", noticeText());
    setHtml("refund",
            HtmlUtil::font(
                "(若跨服夺宝活动在规定时间内未能成功举行，抽奖券将自动<br/>按照1:100的比例换算为钻石返还，请放心购买!)",
                REFUND_COLOR, REFUND_SIZE));
    for (int i = 0; i < std::ssize(RECHARGES); ++i) {
        const Recharge& recharge = RECHARGES[i];
        // The layout's names count from 1, so the first entry of the table fills "recharge1" and
        // "tickets1".
        const std::string suffix = text::number(i + 1);
        // The tap merely dispatches an event with the goods id and the price; this window sends
        // nothing to the server itself.
        auto& button = place("recharge" + suffix, ui::newGreen1Button(recharge.caption, [recharge] {
                                 dispatchEvent<EventType::REQUEST_GOLD_BUY>({recharge.goodsId, true, recharge.rmb});
                             }));
        setText("tickets" + suffix, fmt::format("{}个", recharge.tickets), ui::color::green);
        // All buttons stay grey while the model holds no period. The callback keeps a reference to
        // the placed button, so that button must live as long as the watch.
        watch(crossDuBaoWindowsModel().period,
              [&button, recharge](const auto& period) { button.setGrey(!period || !isAvailable(recharge, *period)); });
    }
}
