/*
 * Shows the ring of prizes and carries a draw from the press to its result. The tab's state reply
 * fills the cells; a press goes through drawTimes, which checks it and sends it as a reward
 * request. The answer comes back as UPDATE_BAIFU_LOTTERY to updateLotteryData, which spins the
 * wheel or goes straight on to showResult. Between the two, btnTag_ keeps the number of draws last
 * asked for and canClick_ stays false until showResult sets it again. The count of draws left
 * comes from those answers alone, so it is 0, and a press is refused, until the first one arrives.
 */
#include "features/events/hundredServer/BaiFuChouJiangView.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "features/events/hundredServer/BaiFuEvents.h"
#include "features/events/hundredServer/BaiFuModel.h"
#include "proto/bf.pb.h"
#include "runtime/events/Dispatcher.h"
#include "tables/baifu_choujiang.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/SpinSelector.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/MultiLabel.h"

namespace {

using BaiFuMenuType::LOTTERY;

constexpr int DRAW_KINDS[] = {1, 10, 100};
/// The widest that a prize's figure may be in its cell.
constexpr float CELL_TEXT_WIDTH = 78;
constexpr float TITLE_WIDTH = 300;

bool isRunning() {
    const auto* time = BaiFuModel::getInstance().getBaiFuTimeInfoById(LOTTERY);
    return time && time->is_open;
}

std::string slotName(int cell) {
    return "slot" + std::to_string(cell);
}

}  // namespace

int64_t baifu::prizeOf(int64_t rewardId) {
    const auto row = gameconfig::baifu_choujiang().find(rewardId);
    return row ? row->gold_count() : 0;
}

void BaiFuChouJiangView::build() {
    place("title", baifu::getTitleSpr("title_lucky", TITLE_WIDTH));
    auto& selector = get<Node>("selector");
    wheel_ = addChild(ui::newSpinSelector(
        {.slots = CELLS, .pace = SpinPace::slowing(), .show = movingOnto(selector, *this), .fromFirst = true}));
    wheel_->showAt(1);
    place("skip", ui::newCheckBoxButton(
                      {.label = "跳过动画", .selected = true, .onChange = [this](bool on) { isSkipAni_ = on; }}));
    for (const int count : DRAW_KINDS)
        place("draw" + std::to_string(count),
              ui::newRed1Button(fmt::format("抽{}次", count), [this, count] { drawTimes(count); }))
            .kind(ButtonKind::Claims);
    times_ = place("times", ui::newMultiLabel({{"剩余次数："}, {"", ui::color::green}}, {.fontSize = 20}));
    place("logs", ui::newTextButton("抽奖记录", [this] {
              if (!canClick_) return;
              // The log stays shut while a draw awaits its result.
              showChouJiangLogs();
              dispatchEvent<EventType::REQUEST_BAIFU_LOTTERY_LOGS>();
          }));
    listen<EventType::UPDATE_BAIFU_LOTTERY>(&BaiFuChouJiangView::updateLotteryData);
}

void BaiFuChouJiangView::updateData(const moxproto::m_bf_info_toc& reply) {
    if (reply.type() != LOTTERY) return;
    // Cells count from 1 and the reply's ids from 0. The smaller of the two counts bounds the
    // loop, so a long reply cannot run past the ring and a short one leaves the remaining cells as
    // they were.
    for (int cell = 1; cell <= std::min(CELLS, reply.ids_size()); ++cell) {
        auto& slot = get<Node>(slotName(cell));
        slot.removeAllChildren();
        const int64_t diamonds = reply.ids(cell - 1);
        if (diamonds == 0) {
            ui::addCentered(slot, ui::newSpr("#baifu/cj_none.png"));
            continue;
        }
        auto amount = ui::newLabelAtlas(text::number(diamonds), {baifu::PRIZE_DIGITS});
        // Only ever shrinks: a figure 156 wide is drawn at half size, one 60 wide keeps its own.
        // The inner maximum keeps the divisor from being zero.
        amount->setScale(std::min(1.f, CELL_TEXT_WIDTH / std::max(1.f, amount->getWidth())));
        ui::addCentered(slot, ui::newColumn(0, std::move(amount), ui::newStrokeLabel("钻石", 20, ui::color::yellow)));
    }
}

void BaiFuChouJiangView::drawTimes(int count) {
    if (!isRunning()) return ui::showTip("活动未开启");
    // Only the single draw waits for the result of the one before; draws of 10 and 100 are held
    // back by the count left alone.
    if (count == 1 && !canClick_) return ui::showTip("抽奖进行中，请耐心等待结果！");
    if (choujiangtimes_ < count) return ui::showTip("抽奖次数不足！");
    btnTag_ = count;
    // Puts the mark back on the first cell before a spin; with the animation skipped it stays
    // where the last draw left it.
    if (count == 1 && !isSkipAni_) wheel_->showAt(1);
    dispatchEvent<EventType::REQUEST_BAIFU_REWARD>({LOTTERY, count});
    canClick_ = false;
}

void BaiFuChouJiangView::updateLotteryData(const moxproto::m_bf_lottery_toc& reply) {
    // A reply that comes during a spin is dropped whole.
    if (wheel_->isSpinning()) return;
    // The 2 is the label's second piece, counted from 1: the green figure after the caption.
    times_->setString(text::number(reply.times()), 2);
    choujiangtimes_ = reply.times();
    if (!isSkipAni_ && !reply.reward_id().empty()) {
        // The kind that the spin ends with decides, should another button have been pressed meanwhile.
        wheel_->spinTo(reply.reward_id(0), guard([this, reply] { showResult(btnTag_, reply); }));
        return;
    }
    // Without a spin the mark jumps to the cell won, for a single draw only, since many draws have
    // no one cell to show.
    if (btnTag_ == 1 && !reply.reward_id().empty() && reply.reward_id(0) > 0) wheel_->showAt(reply.reward_id(0));
    showResult(btnTag_, reply);
}

void BaiFuChouJiangView::showResult(int kind, const moxproto::m_bf_lottery_toc& reply) {
    canClick_ = true;
    if (kind != 1) {
        BaiFuDrawRecord record;
        for (const int32_t cell : reply.reward_id()) record.data.push_back(cell);
        return openPanel<EventType::OPEN_CLOSE_BAI_FU_CJ_RECORD_VIEW>(std::move(record));
    }
    // A reply that only tells the count left carries no cell and ends here without a tip.
    if (reply.reward_id().empty() || reply.reward_id(0) <= 0) return;
    if (reply.is_reward())
        return ui::showTip(HtmlUtil::format("恭喜你中奖了,获得{}钻石！", baifu::prizeOf(reply.reward_id(0))));
    ui::showTip("多谢抽奖，请再接再厉！");
}

void BaiFuChouJiangView::showChouJiangLogs() {
    logs_.open(*this, {.layout = "BaiFuChouJiangView.logPopup", .closeButton = true});
}

void BaiFuChouJiangView::updateLotteryLogs(const moxproto::m_bf_log_toc& reply) {
    logs_.add(reply.baifu_log());
}
