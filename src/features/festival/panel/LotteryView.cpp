/*
 * Draws the turntable page and keeps it in step with JieRiModel. A draw button only sends a
 * request; the result comes back through turnDrawn, which spins the wheel, and the reward is asked
 * for from the callback handed to that spin. Fresh turn info rolls the pool digits from the last
 * amount to the new one and rebuilds the prize log. The log fills in batches, the first at once
 * and the rest by a timer, with logsAdded_ as the index of the next entry.
 */
#include "features/festival/panel/LotteryView.h"

#include <fmt/format.h>

#include "features/festival/panel/JieRiController.h"
#include "features/festival/panel/JieRiModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/itemVO.h"
#include "tables/jieri_turn.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/SpinSelector.h"
#include "ui/lists/LabelContentUtil.h"
#include "ui/lists/ScrollView.h"
#include "ui/text/HtmlLabel.h"

namespace {

constexpr int ONE = 1, TEN = 10;
constexpr double DIGIT_STEP = 0.1;
constexpr int DIGIT_STEPS_MOST = 10;
constexpr Size LOG_AREA{290, 230};
constexpr float LOG_LINE_WIDTH = 284;
constexpr float LOTTERY_VIEW_LOG_MOST_HEIGHT = 7 * LOG_AREA.height;
constexpr size_t LOG_BATCH = 200;
constexpr int LOTTERY_VIEW_LOG_FONT_SIZE = 18;

JieRiModel& lotteryViewModel() {
    return JieRiModel::getInstance();
}

/// Who won what: the pool prize names its diamonds, any other prize its item.
Markup lotteryViewLogLine(const moxproto::p_festival_turn_log& log) {
    const auto item = gameconfig::itemVO().find(log.item_id());
    // An item the table lacks gets grade 0 and, unless it is the pool prize, an empty name; its
    // line still names the winner.
    const int64_t grade = item ? item->color() : 0;
    const Markup prize =
        log.item_id() == LotteryView::POOL_PRIZE_ITEM
            ? HtmlUtil::fontOfGrade(HtmlUtil::format("大奖{}钻石", log.item_num()), grade, LOTTERY_VIEW_LOG_FONT_SIZE)
            : HtmlUtil::fontOfGrade(item ? item->name() : "", grade, LOTTERY_VIEW_LOG_FONT_SIZE);
    return HtmlUtil::font(log.role_name(), ui::color::green, LOTTERY_VIEW_LOG_FONT_SIZE) +
           HtmlUtil::font("获得:", "#ffffff", LOTTERY_VIEW_LOG_FONT_SIZE) + prize;
}

}  // namespace

void LotteryView::build() {
    for (int slot = 1; slot <= SLOTS; ++slot) {
        const auto row = gameconfig::jieri_turn().find(slot);
        // A missing row leaves its place empty without shifting the later prizes, so slot numbers
        // keep matching the wheel.
        if (!row) continue;
        // A slot marked so shows its prize without the glow of its quality.
        constexpr int64_t PLAIN = 1;
        place(fmt::format("item{}", slot),
              Node::make<GoodsItem>(
                  GoodsModel::create({row->item(), row->num()}),
                  GoodsItemOptions{.clickEnable = true, .isShowNum = true, .notShowEff = row->showoff() == PLAIN}));
    }
    // Lights one marker and darkens the other nine in the same pass; slots count from 1.
    const auto show = [this](int slot) {
        for (int each = 1; each <= SLOTS; ++each) get<Node>(fmt::format("select{}", each)).setVisible(each == slot);
    };
    wheel_ =
        addChild(ui::newSpinSelector({.slots = SLOTS, .pace = SpinPace::slowing(), .show = show, .fromFirst = true}));
    wheel_->showAt(1);
    place("drawOne", ui::newRed1Button("抽一次", [] { JieRiController::m_festival_turn_do_tos(ONE); }));
    place("drawTen", ui::newRed1Button("抽十次", [] { JieRiController::m_festival_turn_do_tos(TEN); }));
    setText("costOne", "20钻石", ui::color::green);
    setText("costTen", "200钻石", ui::color::green);
    for (int k = 0; k < POOL_DIGITS; ++k)
        digits_[static_cast<size_t>(k)] =
            place(fmt::format("digit{}", k + 1), ui::newLabelAtlas("0", {"number/lotteryPool.png"}));
    // The wheel must exist before these watches, as the turnDrawn handler uses it unchecked.
    watch(lotteryViewModel().turnDrawn, &LotteryView::updateChouJiangInfo);
    watch(lotteryViewModel().turnInfoChanged, &LotteryView::updateLotteryContent);
    // The model may hold turn info already; without it the log is empty and the digits stay at
    // zero.
    updateLotteryContent();
}

void LotteryView::updateChouJiangInfo(int rewardId) {
    // A result during a spin is not queued; the pool and the log show it with the next info.
    if (wheel_->isSpinning() || rewardId <= 0) return;
    wheel_->spinTo(rewardId, guard([] { JieRiController::m_festival_turn_reward_tos(); }));
}

void LotteryView::updateLotteryContent() {
    updateLogLayer();
    if (const auto& info = lotteryViewModel().getTurnInfo()) updateGold(info->gold());
}

void LotteryView::updateGold(int64_t gold) {
    const auto digitsOf = [](int64_t value) {
        // A pool beyond seven digits shows its last seven.
        constexpr int64_t LIMIT = 10'000'000;
        // The clamp keeps the value within 0 and 9999999, so the text has seven figures and the
        // indexing below stays in range; 12000000 reads 9999999.
        return fmt::format("{:07}", std::clamp<int64_t>(value, 0, LIMIT - 1));
    };
    const std::string from = digitsOf(shownGold_), to = digitsOf(gold);
    // Takes the new amount at once, though the labels need up to 0.9 seconds to reach it; the next
    // roll is reckoned from here.
    shownGold_ = gold;
    for (size_t k = 0; k < POOL_DIGITS; ++k) {
        const int old = from[k] - '0', target = to[k] - '0';
        // Adding ten before the remainder keeps the count within 0 to 9. From 95 to 102 the last
        // digit goes from 5 to 2 in (2 - 5 + 10) % 10 = 7 steps, through 9 and 0.
        const int steps = (target - old + DIGIT_STEPS_MOST) % DIGIT_STEPS_MOST;
        // Each digit rolls upwards only, a figure a tenth of a second.
        for (int step = 1; step <= steps; ++step)
            after(step * DIGIT_STEP, [this, k, digit = (old + step) % DIGIT_STEPS_MOST] {
                if (digits_[k]) digits_[k]->setString(std::to_string(digit));
            });
    }
}

void LotteryView::updateLogLayer() {
    // A timer left from the previous log would go on feeding the new list.
    logBatches_.stop();
    auto& area = place("logs", ui::newScrollview());
    auto& lines = area.setContent(Node::make<LabelContentUtil>());
    lines.setSize({LOG_AREA.width, 0});
    lines.setMaxHeight(LOTTERY_VIEW_LOG_MOST_HEIGHT);
    logs_ = lines;
    // Must be zero before the first batch, or the new list would start partway into the log.
    logsAdded_ = 0;
    addLogBatch();
    const auto& info = lotteryViewModel().getTurnInfo();
    if (info && logsAdded_ < static_cast<size_t>(info->logs_size())) logBatches_ = every(1, &LotteryView::addLogBatch);
}

void LotteryView::addLogBatch() {
    const auto& info = lotteryViewModel().getTurnInfo();
    if (!info || !logs_) return logBatches_.stop();
    const size_t total = static_cast<size_t>(info->logs_size());
    // With 450 entries the calls add 0 to 199, 200 to 399 and 400 to 449, and the last one stops
    // the timer.
    for (size_t end = std::min(total, logsAdded_ + LOG_BATCH); logsAdded_ < end; ++logsAdded_)
        logs_->addNode(ui::newHtmlLabel(lotteryViewLogLine(info->logs(static_cast<int>(logsAdded_))),
                                        {.width = LOG_LINE_WIDTH, .fontSize = LOTTERY_VIEW_LOG_FONT_SIZE}));
    if (logsAdded_ >= total) logBatches_.stop();
}

// Reads the labels, not shownGold_, so during a roll it gives the figures in between.
std::string LotteryView::shownPool() const {
    std::string shown;
    for (const auto& digit : digits_) shown += digit ? digit->getString() : "";
    return shown;
}
