/*
 * Runs the dial's page: it shows the draws left and their price, sends a draw and turns the
 * pointer to the multiple won. The model's `wheelChanged` drives `redraw`, while the result of a
 * draw arrives as an event in `updateResult`. The model's `isrunning` spans the time from the
 * press to the end of the reveal and blocks further draws meanwhile.
 */
#include "features/events/dragonShield/LongdunActLuckyPanView.h"

#include <algorithm>

#include "base/Text.h"
#include "features/events/dragonShield/LongdunActEvents.h"
#include "features/events/dragonShield/LongdunActModel.h"
#include "proto/shield_act.send.h"
#include "runtime/events/Dispatcher.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/SpinSelector.h"
#include "ui/controls/UIButton.h"
#include "ui/text/Labels.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int STOPS = 8;
/// The request asks the server to wait this long before it tells of the prize, longer than the longest reveal.
constexpr int32_t REVEAL_MS = 3000;
constexpr double STEP_SECONDS = 0.1;
// At least 20 steps of 0.1 seconds make a reveal last 2 seconds or more; raising either value
// calls for a look at `REVEAL_MS`.
constexpr int LEAST_STEPS = 20;
const DigitStrip COUNTER_DIGITS{.picture = "number/roturnnumber.png", .cell = {21, 32}};
const DigitStrip MULTIPLE_DIGITS{.picture = "number/ldactwheelnum.png", .cell = {25, 33}};

LongdunActModel& longdunActLuckyPanViewModel() {
    return LongdunActModel::getInstance();
}

// Draws a multiple given in hundredths with one decimal, cutting off the rest: 250 and 255 both
// show 2.5.
std::unique_ptr<Node> multipleSprite(int64_t hundredths) {
    return ui::newRow(
        0, ui::newLabelAtlas(text::number(hundredths / 100), MULTIPLE_DIGITS), ui::newSpr("#longdunact/dot.png"),
        ui::newLabelAtlas(text::number(hundredths / 10 % 10), MULTIPLE_DIGITS), ui::newSpr("#longdunact/bei.png"));
}

}  // namespace

// Text with the same cut as the sprites: 1280 gives "12.8" and 205 gives "2.0".
std::string longdun::multipleText(int64_t hundredths) {
    return fmt::format("{}.{}", hundredths / 100, hundredths / 10 % 10);
}

void LongdunActLuckyPanView::build() {
    auto& pointer = get<Node>("pointer");
    dial_ = addChild(ui::newSpinSelector(
        {.slots = STOPS, .pace = SpinPace::steady(STEP_SECONDS, LEAST_STEPS), .show = turning(pointer, STOPS)}));
    place("counter", ui::newLabelAtlas("0", COUNTER_DIGITS));
    // `redraw` fills in the numbers by their place among the pieces, counted from 1 with pictures
    // included: here 3 and 5. Adding or moving a piece shifts those places.
    place("recharge", ui::newMultiLabel({{"再充值"},
                                         {.picture = "#common/gold.png"},
                                         {"0", ui::color::green},
                                         {"获得抽奖次数"},
                                         {"0", ui::color::green},
                                         {"次"}},
                                        {.fontSize = 20}));
    setText("topped", "已达到最高次数", ui::color::yellow);
    // Hidden until the first state arrives and tells which of the two applies.
    setShown({"recharge", "topped"}, false);
    place("start", ui::newCustomButton("#longdunact/robtn.png", [this] { start(); }));
    place("left", ui::newMultiLabel({{"剩余"}, {"0", ui::color::green}, {"次"}}, {.fontSize = 20}));
    place("price", ui::newMultiLabel({{"本次消耗："}, {.picture = "#common/gold.png"}, {"0", ui::color::yellow}},
                                     {.fontSize = 20}));
    setShown({"price"}, false);
    place("toRecharge", ui::newYellow1Button("前往充值", [] {
              openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW);
              closePanel(EventType::OPEN_CLOSE_LONGDUNACT_VIEW);
          }));
    // While the box is ticked `isPlayEffect_` is true, and the reveal is skipped.
    place("skip", ui::newCheckBoxButton({.label = "跳过动画", .selected = isPlayEffect_, .onChange = [this](bool on) {
                                             isPlayEffect_ = on;
                                         }}));
    watch(longdunActLuckyPanViewModel().wheelChanged, [this] { redraw(); });
    listen<EventType::UDPATE_LONGDUNACT_WHEEL_RESULT>(&LongdunActLuckyPanView::updateResult);
    // Asked for last, once the widgets that `redraw` fills and both subscriptions exist.
    send::m_shield_act_dial_info_tos();
}

void LongdunActLuckyPanView::onExit() {
    // Leaving ends a reveal: a result that comes later is not shown.
    if (dial_) dial_->stop();
    // The flag lives in the shared model and outlasts this view; left set, it would make `start`
    // ignore presses when the page is opened again.
    longdunActLuckyPanViewModel().isrunning = false;
    BaseLayer::onExit();
}

void LongdunActLuckyPanView::redraw() {
    const auto& info = longdunActLuckyPanViewModel().getWheelInfo();
    if (!info) return;
    const int64_t left = info->total_num() - info->cur_num();
    // While a draw has a price, the counter shows the number of the coming draw: with 2 drawn it
    // reads 3. Without a price it shows the draws made.
    place("counter",
          ui::newLabelAtlas(text::number(info->fee() > 0 ? info->cur_num() + 1 : info->cur_num()), COUNTER_DIGITS));
    const bool more = info->diff_pay() > 0;
    auto& recharge = get<MultiLabel>("recharge");
    recharge.setString(text::number(info->diff_pay()), 3);
    recharge.setString(text::number(info->add_num()), 5);
    setShown({"recharge"}, more);
    setShown({"topped"}, !more);
    get<MultiLabel>("left").setString(text::number(left), 2);
    get<MultiLabel>("price").setString(text::number(info->fee()), 3);
    setShown({"price"}, info->fee() > 0);
    // The multiples are laid out once, from the first state. Later states leave `multiList_`
    // alone, so that the stops worked out from it keep matching the sprites on the dial.
    if (multiplesShown_) return;
    multiplesShown_ = true;
    multiList_.assign(info->multi_list().begin(), info->multi_list().end());
    // Ascending order puts the smallest multiple at stop 1; if there are more than eight, the
    // largest are dropped.
    std::ranges::sort(multiList_);
    // The dial has eight stops; more multiples than that have no place on it.
    if (multiList_.size() > STOPS) multiList_.resize(STOPS);
    for (size_t i = 0; i < multiList_.size(); ++i) place("mul" + std::to_string(i + 1), multipleSprite(multiList_[i]));
}

void LongdunActLuckyPanView::start() {
    if (longdunActLuckyPanViewModel().isrunning) return;
    const auto& info = longdunActLuckyPanViewModel().getWheelInfo();
    if (!info) return;
    if (info->total_num() - info->cur_num() <= 0) return ui::showTip("抽奖次数已用完");
    // Set before sending, so a second press cannot send another draw while the reply is awaited.
    longdunActLuckyPanViewModel().isrunning = true;
    // With the animation skipped there is nothing to wait for, so the server is asked for no
    // delay.
    send::m_shield_act_dial_do_tos(isPlayEffect_ ? 0 : REVEAL_MS);
}

void LongdunActLuckyPanView::updateResult(const moxproto::m_shield_act_dial_do_toc& reply) {
    // Stops count from 1, and 0 stands for none. With multiples 120, 150 and 200, a reply of 150
    // is found at index 1 and gives stop 2. Of equal multiples, the first one's stop is taken.
    const auto found = std::ranges::find(multiList_, reply.multiple());
    // A multiple that is not on the dial has no stop: nothing turns, and the dial is free again.
    const int stop = found == multiList_.end() ? 0 : static_cast<int>(found - multiList_.begin()) + 1;
    if (isPlayEffect_ || stop == 0) {
        dial_->showAt(stop);
        longdunActLuckyPanViewModel().isrunning = false;
        return;
    }
    // The dial stays blocked until the turn has ended, so a new draw cannot cut into the reveal.
    dial_->spinTo(stop, [] { longdunActLuckyPanViewModel().isrunning = false; });
}
