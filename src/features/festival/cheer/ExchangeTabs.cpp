/*
 * Fills two exchange pages of the holiday cheer panel from the model's records. Each view draws
 * once on build and again when HolidayCheerInfo_update fires, and its list hands every row to a
 * filler that sets the costs, the reward, the button and the remaining times. A tap at most sends
 * a request; nothing here deducts items or counts down, so the numbers change when the next info
 * arrives. Whether a row can be paid is asked of HolidayCheerModel, whose notice uses the same
 * payment checks, while the held counts come from the bag.
 */
#include "features/festival/cheer/ExchangeTabs.h"
#include "features/festival/cheer/ServerCells.h"

#include "base/Containers.h"
#include "base/Text.h"
#include "features/festival/cheer/HolidayCheerModel.h"
#include "game/items/BagModel.h"
#include "game/util/Decorations.h"
#include "game/util/Rewards.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/jieri2.send.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/ScrollView.h"
#include "ui/lists/TableView.h"
#include "ui/text/Labels.h"

namespace {

using moxproto::p_jieri2_yanhua_row;
using moxproto::p_jieri2_zhihuan_row;

constexpr float COST_SCALE = 0.8f, DEDUCTION_SCALE = 0.9f;
// Width of one cost: icon centres fall at 45, 135 and 225, and the plus signs on the borders
// between them at 90 and 180.
constexpr float COST_STEP = 90;
constexpr size_t COSTS_IN_VIEW = 5;
constexpr float FIREWORKS_GLOW_X = 0.95f, FIREWORKS_GLOW_Y = 0.75f;
constexpr float EXCHANGE_GLOW_X = 0.78f, EXCHANGE_GLOW_Y = 0.9f;
/// The icon that stands for every gold deduction.
constexpr int64_t GOLD_ICON_ITEM = 21000111;
// The kind number that opens a deduction cell for an item. It equals ITEM in
// HolidayCheerModel.cpp, and the two must change together, or a row would show one cost and check
// another.
constexpr int64_t ITEM_DEDUCTION = 4;

std::unique_ptr<Node> costIcon(const config::Item& cost) {
    auto icon = ui::newGoodsIcon({cost.typeid_, 0}, COST_SCALE);
    // Held over needed: 3 held of 5 reads 3/5 in red, and 5 of 5 turns green.
    icon->setNumText(fmt::format("{}/{}", heldInBag(cost.typeid_), cost.num),
                     heldInBag(cost.typeid_) >= cost.num ? ui::color::green : ui::color::red);
    return icon;
}

/// The costs side by side with a plus between two, scrolling once there are more than five.
std::unique_ptr<Node> costsRow(const ItemList& costs) {
    auto row = ui::newNode({COST_STEP * static_cast<float>(costs.size()), 96});
    for (size_t place = 0; place < costs.size(); ++place) {
        const float x = COST_STEP * static_cast<float>(place) + COST_STEP / 2;
        ui::addChild(*row, costIcon(costs[place]), {x, 48});
        if (place > 0) ui::addChild(*row, ui::newSpr("#fireworkscelebration/add.png"), {x - COST_STEP / 2, 48});
    }
    // The view is as wide as its costs up to five: three give 270 with nothing to scroll, seven
    // give a view of 450 over a row of 630.
    auto view =
        ui::newScrollview({.direction = ui::Direction::Horizontal,
                           .size = {COST_STEP * static_cast<float>(std::min(costs.size(), COSTS_IN_VIEW)), 96}});
    view->setContent(std::move(row));
    return view;
}

void fillFireworks(TableCell& row, const p_jieri2_yanhua_row& exchange, int64_t id) {
    const ItemList costs = GameUtil::genItemReward(exchange.costs_str(), 2);
    row.place("costs", costsRow(costs));
    const ItemList rewards = GameUtil::genItemReward(exchange.rewards_str());
    if (!rewards.empty()) row.place("reward", ui::newGoodsIcon(rewards.front()));
    // A last_times of -1 means no limit, so a test for more than 0 alone would grey an unlimited
    // row.
    const bool left = exchange.last_times() > 0 || exchange.last_times() == FireworksCelebrationView::UNLIMITED;
    const bool payable = HolidayCheerModel::coversCosts(exchange.costs_str()) && left;
    // The handler copies the id and the key, so it does not depend on the row's record, which the
    // next info may replace.
    auto& button = row.place(
        "exchange",
        ui::newButton(
            {.pictures = {"#fireworkscelebration/btn.png"}, .caption = "兑换", .onClick = [id, key = exchange.key()] {
                 // An exchange needs at least one free place in the bag; a full bag ends in a tip
                 // and sends no request.
                 if (BagModel::getInstance().getRemainingSpace() < 1) {
                     ui::showTip("背包空间不足");
                     return;
                 }
                 send::m_jieri2_yanhua_exchange_tos(static_cast<int32_t>(id), key);
             }}));
    button.setGrey(!payable);
    if (payable) GameUtil::addEffToBtn(button, {}, FIREWORKS_GLOW_X, FIREWORKS_GLOW_Y);
    row.setText("times", exchange.last_times() == FireworksCelebrationView::UNLIMITED
                             ? std::string("无限制")
                             : fmt::format("剩余次数：{}/{}", exchange.last_times(), exchange.times_limit()));
}

/// One deduction: an item with what is held of it, or the gold icon with the amount.
void fillDeduction(TableCell& row, const std::string& place, std::string_view cell) {
    const auto numbers = festival::numbersIn(cell);
    // Positions count from 1, and a missing number reads as 0, so a short or empty cell needs no
    // check of its own below.
    const auto number = [&](int position) {
        const int64_t* found = nth(numbers, position);
        return found ? *found : 0;
    };
    auto& slot = row.place(place, ui::newView("ValueReplacementView.deduction"));
    // Numbers 4, 700, 3 ask for three of item 700; with two held the line reads 2/3. Any other
    // kind takes the gold branch, where the second number is the amount: 2, 50 shows 50.
    if (number(1) == ITEM_DEDUCTION) {
        slot.place("icon", ui::newGoodsIcon({number(2), 0}, DEDUCTION_SCALE));
        const int64_t has = heldInBag(number(2));
        slot.setHtml("held",
                     HtmlUtil::format("拥有({}/{})",
                                      HtmlUtil::colored(text::number(has), ui::metColor(number(3) <= has)), number(3)));
        return;
    }
    auto icon = ui::newGoodsIcon({GOLD_ICON_ITEM, 0}, DEDUCTION_SCALE);
    icon->setClickEnable(false);
    icon->setNumText(text::number(number(2)));
    slot.place("icon", std::move(icon));
}

void fillReplacement(TableCell& row, const p_jieri2_zhihuan_row& exchange, int64_t id) {
    fillDeduction(row, "deduct1", exchange.deduct1_str());
    fillDeduction(row, "deduct2", exchange.deduct2_str());
    const ItemList rewards = GameUtil::genItemReward(exchange.rewards1_str());
    if (!rewards.empty()) row.place("reward", ui::newGoodsIcon(rewards.front(), DEDUCTION_SCALE));
    auto& button = row.place("exchange", ui::newYellow1Button("开始兑换", [id, exchange = exchange.exchange_id()] {
                                 send::m_jieri2_zhihuan_exchange_tos(static_cast<int32_t>(id), exchange);
                             }));
    // Grey follows the remaining times alone, while the glow also needs both deductions covered,
    // so a row that cannot be paid yet may stand in colour without a glow.
    button.setGrey(exchange.last_times() <= 0);
    if (exchange.last_times() > 0 && HolidayCheerModel::valueReplacementItem(exchange.deduct1_str()) &&
        HolidayCheerModel::valueReplacementItem(exchange.deduct2_str()))
        GameUtil::addEffToBtn(button, {}, EXCHANGE_GLOW_X, EXCHANGE_GLOW_Y);
    row.setText("times", fmt::format("限购数量:{}/{}", exchange.last_times(), exchange.total_times()));
}

}  // namespace

void FireworksCelebrationView::build() {
    // What the model holds shows at once; later infos rebuild the page.
    watch(model().HolidayCheerInfo_update, [this] { updateView(); });
    updateView();
}

void FireworksCelebrationView::updateView() {
    const auto* info = model().fireworks(id_);
    if (!info) return;
    showRules(info->start_date(), info->end_date(), info->depict());
    // The rows need no sorting here, because the model sorts them as the info arrives.
    placeOnce("list", [id = id_] {
        return ui::newList<p_jieri2_yanhua_row>(
            {.cell = "FireworksCelebrationView.row", .gap = 4},
            [id](TableCell& row, const p_jieri2_yanhua_row& exchange) { fillFireworks(row, exchange, id); });
    }).show(info->data_list());
}

void ValueReplacementView::build() {
    // What the model holds shows at once; later infos rebuild the page.
    watch(model().HolidayCheerInfo_update, [this] { updateView(); });
    updateView();
}

void ValueReplacementView::updateView() {
    const auto* info = model().valueReplacement(id_);
    if (!info) return;
    showRules(info->start_date(), info->end_date(), info->depict());
    // The model's record is read-only here, so a copy is sorted; rows with equal sort_id keep the
    // server's order.
    std::vector<p_jieri2_zhihuan_row> rows(info->data_list().begin(), info->data_list().end());
    std::ranges::stable_sort(rows, {}, &p_jieri2_zhihuan_row::sort_id);
    placeOnce("list", [id = id_] {
        return ui::newList<p_jieri2_zhihuan_row>(
            {.cell = "ValueReplacementView.row", .gap = 4},
            [id](TableCell& row, const p_jieri2_zhihuan_row& exchange) { fillReplacement(row, exchange, id); });
    }).show(rows);
}
