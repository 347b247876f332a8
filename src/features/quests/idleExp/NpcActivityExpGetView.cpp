#include "features/quests/idleExp/NpcActivityExpGetView.h"

#include <fmt/format.h>
#include "base/Text.h"

#include "features/quests/idleExp/IdleExpController.h"
#include "game/role/RoleModel.h"
#include "game/widgets/money/MoneyLabel.h"
#include "proto/guaji.send.h"
#include "runtime/util/Durations.h"
#include "tables/guaji.h"
#include "tables/levelVO.h"
#include "ui/notices/NotifyOnScreen.h"

namespace {

constexpr int64_t SECONDS_PER_GAIN = 6;
constexpr Size PRICE_SIZE{90, 32};

gameconfig::guajiRow terms() {
    return gameconfig::guaji().atRowNumber(1);
}

ui::ButtonPtr newClaimButton(std::string caption, IdleExpController::Claim type) {
    return ui::newGreen1Button(std::move(caption), [type] { send::m_guaji_fetch_tos(type); });
}

}  // namespace

void NpcActivityExpGetView::build() {
    setTitleLabel("#npctalk/guaji_title.png");
    place("free", newClaimButton("#npctalk/guaji_free.png", IdleExpController::CLAIM_FREE));
    place("double", newClaimButton("#npctalk/guaji_double.png", IdleExpController::CLAIM_DOUBLE));
    place("triple", newClaimButton("#npctalk/guaji_triple.png", IdleExpController::CLAIM_TRIPLE));
    for (const char* price : {"doublePrice", "triplePrice"})
        place(price, ui::newMoneyLabel(MONEY_TYPE_GOLD, 0, {.fontSize = 20, .size = PRICE_SIZE}));

    listen<EventType::GUAJI_INFO_GUAJIPARACTICE_VIE>(&NpcActivityExpGetView::showState);
    listen<EventType::FETCH_GUA_JI_GET_EXP_SUCCES>([this] {
        NotifyOnScreen::add("领取经验成功");
        exp_ = 0;
        setText("exp", "0");
        showPrices();
    });
    send::m_guaji_info_tos();
}

void NpcActivityExpGetView::showState(const IdleState& state) {
    exp_ = state.exp;
    shown_ = std::max<int64_t>(state.time, 0);
    showCount();
    showPrices();
    startCountDown();
}

void NpcActivityExpGetView::showPrices() {
    const int64_t perExp = std::max<int64_t>(1, terms().perExp());
    const int64_t units = exp_ / perExp + (exp_ % perExp > 0 ? 1 : 0);
    get<MoneyLabel>("doublePrice").setMoney(units * terms().fee_rate2());
    get<MoneyLabel>("triplePrice").setMoney(units * terms().fee_rate3());
}

void NpcActivityExpGetView::startCountDown() {
    countDown_.stop();
    // The time that the reply gives is what is left of the day's practice: the count runs it down from there, never
    // above the role's daily limit where the table gives one.
    const int64_t limit = terms().cell(fmt::format("v{}Time", myRole().vip_level())).asInt();
    if (limit > 0) shown_ = std::min(shown_, limit);
    if (shown_ <= 0) return;
    showCount();
    countDown_.lasting(static_cast<double>(shown_),
                       {.onSecond = [this](int64_t left) { countTo(left); }, .onEnd = [this] { countTo(0); }});
}

void NpcActivityExpGetView::countTo(int64_t secondsLeft) {
    // A gain comes as the count leaves a multiple of the period; a long frame may pass several.
    int64_t gains = shown_ / SECONDS_PER_GAIN - secondsLeft / SECONDS_PER_GAIN;
    for (; gains > 0; --gains) {
        if (exp_ >= terms().max_exp()) return countDown_.stop();
        if (const auto level = gameconfig::levelVO().find(myRole().level())) exp_ += level->onlinePracticeExp();
        showPrices();
    }
    shown_ = secondsLeft;
    showCount();
}

void NpcActivityExpGetView::showCount() {
    const auto time = GameUtil::convertTimeFormTSFM(shown_);
    setText("time", fmt::format("{}小时{}分钟{}秒", time.totalHours(), time.minutes, time.seconds));
    setText("exp", fmt::format("{}经验", exp_));
}
