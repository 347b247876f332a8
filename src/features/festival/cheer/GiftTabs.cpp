/*
 * Shows two gift pages, one for double gold and one for login gifts, and sends their receive
 * requests. Both draw from the model on build and again on HolidayCheerInfo_update; a tap on a
 * receive button changes nothing on the page itself, as the new state comes with the next info. On
 * the login page, taps on a day and arriving infos both end in itemClickedHandler, which redraws
 * the four days, the rewards and the button for the chosen day.
 */
#include "features/festival/cheer/GiftTabs.h"
#include "features/festival/cheer/ServerCells.h"

#include "base/Containers.h"
#include "base/Text.h"
#include "features/festival/cheer/HolidayCheerModel.h"
#include "game/util/Decorations.h"
#include "game/util/Rewards.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/jieri2.send.h"
#include "ui/controls/Buttons.h"

namespace {

constexpr float GOLD_GLOW_X = 0.75f, GOLD_GLOW_Y = 0.85f;
constexpr float LOGIN_ICON_SCALE = 0.9f;
// Makes up for the scale so that the step stays 85: 76 * 0.9 = 68.4 leaves a gap of 16.6.
constexpr float LOGIN_ICON_GAP = 85 - 76 * LOGIN_ICON_SCALE;
enum DayState { CAN_RECEIVE = 1, RECEIVED = 2 };

// Gives 0 for text without a number.
int64_t firstNumber(std::string_view digits) {
    const auto numbers = festival::numbersIn(digits);
    return numbers.empty() ? 0 : numbers.front();
}

}  // namespace

void DoubleGoldView::build() {
    place("receive", ui::newCustomButton("#doublegold/btn.png", [id = id_] { send::m_jieri2_receive_tos(id); }));
    // Stands until the first record arrives, as updateView returns early without one.
    setText("count", "当前可领取：0/0");
    // What the model holds shows at once; later infos rebuild the page.
    watch(model().HolidayCheerInfo_update, [this] { updateView(); });
    updateView();
}

void DoubleGoldView::updateView() {
    const auto* info = model().doubleGold(id_);
    if (!info) return;
    showRules(info->start_date(), info->end_date(), info->depict());
    setText("gained", text::number(info->has_gained()), ui::color::green);
    setText("count", fmt::format("当前可领取：{}/{}", info->wait_gain(), info->max_gain()));
    auto& receive = get<UIButton>("receive");
    // The button outlives each update, so the old glow comes off first; otherwise it would stay
    // after the gold was received.
    GameUtil::removeEffFormBtn(receive);
    if (info->wait_gain() > 0) GameUtil::addEffToBtn(receive, {}, GOLD_GLOW_X, GOLD_GLOW_Y);
}

void LoginGiftView::build() {
    // The strip and all four boxes must stand before updateView runs, since itemClickedHandler
    // fills them.
    rewards_ =
        place("rewards", std::make_unique<RewardPreview>(
                             Size{340, 88}, RewardStripOptions{.scale = LOGIN_ICON_SCALE, .gap = LOGIN_ICON_GAP}));
    for (int day = 1; day <= DAYS; ++day) {
        auto& box = place(fmt::format("day{}", day), ui::newView("LoginGiftView.day"));
        // A day without an entry stays empty and takes no touch.
        ui::onTap(box, [this, day] {
            if (entryOf(day)) itemClickedHandler(day);
        });
        fillDay(box, day);
    }
    // What the model holds shows at once; later infos rebuild the page.
    watch(model().HolidayCheerInfo_update, [this] { updateView(); });
    updateView();
}

// Days count from 1. The result is null without a record, past the fourth day or past the end of
// the server's list.
const moxproto::p_jieri2_kv* LoginGiftView::entryOf(int day) const {
    const auto* info = model().loginGift(id_);
    return info && day <= DAYS ? nth(info->data_list(), day) : nullptr;
}

void LoginGiftView::fillDay(Node& node, int day) {
    auto& box = static_cast<BaseLayer&>(node);
    const auto* entry = entryOf(day);
    box.setPicture("gift", fmt::format("#logingift/{}.png", day));
    box.setPicture("label", fmt::format("#logingift/day{}.png", day));
    const bool received = entry && entry->val() == RECEIVED;
    box.get<Node>("box").setGrey(received);
    box.get<Node>("gift").setGrey(received);
    box.setShown({"tick"}, received);
    box.setShown({"chosen"}, day == selected_);
    box.setShown({"gift", "label"}, entry != nullptr);
}

void LoginGiftView::updateView() {
    const auto* info = model().loginGift(id_);
    if (!info) return;
    showRules(info->start_date(), info->end_date(), info->depict());
    // Only the first info picks a day: the first that can be received, or day 1 if none can.
    // States 2, 2, 1 choose day 3. Later infos keep the day that is chosen.
    if (selected_ == 0) {
        selected_ = 1;
        for (int day = 1; day <= std::min<int>(DAYS, info->data_list_size()); ++day) {
            if (info->data_list(day - 1).val() == CAN_RECEIVE) {
                selected_ = day;
                break;
            }
        }
    }
    itemClickedHandler(selected_);
}

void LoginGiftView::itemClickedHandler(int day) {
    selected_ = day;
    // All four are refilled, so that the mark leaves the day chosen before.
    for (int other = 1; other <= DAYS; ++other) fillDay(get<Node>(fmt::format("day{}", other)), other);
    const auto* info = model().loginGift(id_);
    const auto* entry = entryOf(day);
    const auto* shown = info ? nth(info->show_rewards(), day) : nullptr;
    rewards_->show(shown ? GameUtil::genItemReward(shown->val2()) : ItemList{});
    setShown({"received"}, entry && entry->val() == RECEIVED);
    if (!entry || entry->val() == RECEIVED) {
        // The button is placed only for a day that can still be received.
        if (Node* receive = find("receive")) receive->setVisible(false);
        return;
    }
    // The request carries the number read from the entry's key, not the place of the box.
    const auto dayNumber = static_cast<int32_t>(firstNumber(entry->key()));
    auto& receive = place("receive", ui::newCustomButton("#logingift/btn.png", [id = id_, dayNumber] {
                              send::m_jieri2_denglu_receive_tos(id, dayNumber);
                          }));
    receive.setGrey(entry->val() != CAN_RECEIVE);
}
