/*
 * Shows the current period of a lottery: its prize, sales, winner, times and the role's own
 * numbers. On opening, the view asks the server for the period, and the model's field drives
 * fleshView whenever it reports one. A separate tick each second refreshes the countdowns from the
 * stored period, so they need no further requests.
 */
#include "features/instances/crossLottery/CrossDuBaoView.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "features/instances/crossLottery/CrossLotteryController.h"
#include "features/instances/crossLottery/CrossLotteryModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/cross_lottery.send.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "ui/basics/Stack.h"
#include "ui/controls/ProgressBar.h"
#include "ui/lists/ScrollView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t RULES_TEXT_ID = 137;
constexpr int NUMBERS_PER_ROW = 5;
constexpr float NUMBER_WIDTH = 86, NUMBER_HEIGHT = 30;

using Status = CrossLotteryModel::Status;

CrossLotteryModel& crossDuBaoViewModel() {
    return CrossLotteryModel::getInstance();
}

std::string countDown(int64_t moment) {
    // A moment already past reads as zero instead of a negative time.
    const int64_t left = moment - gameGlobal().serverTime;
    return left >= 0 ? GameUtil::getFormatTimes2(left) : "00:00:00";
}

std::string revealText(const moxproto::m_cross_lottery_info_toc& period) {
    if (period.status() == Status::NOT_DRAWN) return "未开奖";
    if (period.status() == Status::DRAWN) return "已开奖";
    // Statuses other than the two above are shown as a countdown to the reveal.
    return countDown(period.kj_time());
}

std::string winnerText(const moxproto::m_cross_lottery_info_toc& period) {
    if (period.status() == Status::NOT_DRAWN) return "尚未开奖";
    if (period.status() == Status::REVEALING) return "正在揭晓";
    return period.award_server() + "-" + period.award_role_name();
}

}  // namespace

std::unique_ptr<Node> newNumberGrid(const std::vector<int64_t>& numbers, int columns, int64_t awardNo) {
    auto grid = ui::newCustomContainer(columns);
    for (const int64_t number : numbers) {
        auto cell = ui::newNode({NUMBER_WIDTH, NUMBER_HEIGHT});
        const Color color = number == awardNo ? ui::color::def1 : ui::color::blue;
        // A 0 still adds its cell, left empty, so that the numbers after it keep their columns.
        if (number != 0) ui::addCentered(*cell, ui::newLabel(text::number(number), 18, color));
        grid->addItem(std::move(cell));
    }
    return grid;
}

void CrossDuBaoView::build() {
    place("rules",
          ui::opensPanel(ui::newBlueButton("规则说明"), EventType::OPEN_CLOSE_RULE_DESC_VIEW, {.data = RULES_TEXT_ID}));
    place("records", ui::newBlueButton("竞夺记录", CrossLotteryController::showHistory)).leadsToAView();
    place("draw", ui::newGreen1Button("我要抽奖", CrossLotteryController::showBuyLayer));
    // The bar and the scroll area are placed before the watch is set, because fleshView looks both
    // up by name.
    place("bar", ui::newProgress({.size = {440, 24}})).setString("0/0");
    place("myNumbers", ui::newScrollview());
    watch(crossDuBaoViewModel().period, [this](const auto& period) {
        if (period) fleshView(*period);
    });
    // Ticks that come before the first period do nothing, as showTimes returns early.
    every(1, [this] { showTimes(); });
    send::m_cross_lottery_info_tos();
}

void CrossDuBaoView::fleshView(const moxproto::m_cross_lottery_info_toc& period) {
    const config::Item prize{period.item_id(), 1, crossDuBaoViewModel().getCrossDuoBaoItemIsBind(period.item_id())};
    auto& icon = place("prize", ui::newGoodsIcon(prize));
    setText("price", fmt::format("价值：{}", period.item_price()));
    // Both amounts come from the same reply, so the bar agrees with the sold and unsold texts
    // below.
    get<ProgressBar>("bar").setValue(period.buy_amount(), period.need_amount());
    setText("sold", fmt::format("已售:{}", period.buy_amount()));
    // Held at zero when more is bought than needed: 105 of 100 leaves 0, not -5.
    setText("unsold", fmt::format("待售:{}", std::max<int64_t>(period.need_amount() - period.buy_amount(), 0)));
    // The icon may have no goods model, and then no name is placed.
    if (const auto& goods = icon.getModel()) place("name", ui::newGoodsName(*goods, 22));
    setText("winner", winnerText(period));
    // Blank until the period is drawn, which also clears the number of a period shown before.
    setText("number", period.status() == Status::DRAWN ? text::number(period.award_no()) : "");
    // Shown at once, without waiting up to a second for the next tick.
    showTimes();
    // Hands over a copy of the numbers, so the sorting in creatMyList leaves the model's period in
    // its own order.
    creatMyList({period.my_no_list().begin(), period.my_no_list().end()});
}

void CrossDuBaoView::showTimes() {
    const auto& period = crossDuBaoViewModel().period.get();
    if (!period) return;
    setText("next", countDown(period->end_time()));
    setText("reveal", revealText(*period));
}

void CrossDuBaoView::creatMyList(std::vector<int64_t> numbers) {
    // The noTicket node is shown exactly when the role holds no numbers.
    setShown({"noTicket"}, numbers.empty());
    std::ranges::sort(numbers);
    auto& area = get<ScrollView>("myNumbers");
    area.setContent(newNumberGrid(numbers, NUMBERS_PER_ROW));
    // New content starts from its top, with the lowest numbers in view.
    area.scrollToTop();
}
