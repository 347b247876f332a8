/*
 * Shows the idle time left, the stored experience and the prices of a claim, and sends the claims.
 * A report from the server starts the count, and the count calls show() on each change, which
 * rewrites the texts and prices together. A claim button only sends its request; the result
 * returns as an event, and a refusal changes nothing here.
 */
#include "features/quests/idleExp/NpcActivityExpGetView.h"

#include <fmt/format.h>

#include "config/IdlePractice.h"
#include "game/widgets/money/MoneyLabel.h"
#include "proto/guaji.send.h"
#include "runtime/util/Durations.h"
#include "tables/guaji.h"
#include "ui/notices/NotifyOnScreen.h"

namespace {

constexpr Size PRICE_SIZE{90, 32};

gameconfig::guajiRow terms() {
    return gameconfig::guaji().atRowNumber(1);
}

ui::ButtonPtr newClaimButton(std::string caption, idlePractice::Claim type) {
    return ui::newGreen1Button(std::move(caption), [type] { send::m_guaji_fetch_tos(type); });
}

}  // namespace

void NpcActivityExpGetView::build() {
    setTitleLabel("#npctalk/guaji_title.png");
    place("free", newClaimButton("#npctalk/guaji_free.png", idlePractice::CLAIM_FREE));
    place("double", newClaimButton("#npctalk/guaji_double.png", idlePractice::CLAIM_DOUBLE));
    place("triple", newClaimButton("#npctalk/guaji_triple.png", idlePractice::CLAIM_TRIPLE));
    for (const char* price : {"doublePrice", "triplePrice"})
        place(price, ui::newMoneyLabel(MONEY_TYPE_GOLD, 0, {.fontSize = 20, .size = PRICE_SIZE}));

    // The listeners are set before the request at the end of build() goes out, so that its answer
    // finds them.
    listen<EventType::GUAJI_INFO_GUAJIPARACTICE_VIE>([this](const IdleState& state) { count_.start(state); });
    listen<EventType::FETCH_GUA_JI_GET_EXP_SUCCES>([this] {
        NotifyOnScreen::add("领取经验成功");
        // The practised time is worked back from what is left, so a claim empties the store
        // without touching the clock: with 7200 allowed and 3725 left it passes 3475, and start()
        // arrives at 3725 again.
        count_.start({.time = count_.allowance() - count_.remaining()});
        // This must follow start(), whose change hook has just written the text with its unit.
        setText("exp", "0");
    });
    send::m_guaji_info_tos();
}

// Prices go by started units of the store: at 120000 a unit, 120001 counts as 2 units, and rates
// of 1 and 2 give 2 and 4 diamonds. The labels must have been placed by build().
void NpcActivityExpGetView::showPrices() {
    const int64_t units = idlePractice::priceUnits(count_.exp());
    get<MoneyLabel>("doublePrice").setMoney(units * terms().fee_rate2());
    get<MoneyLabel>("triplePrice").setMoney(units * terms().fee_rate3());
}

void NpcActivityExpGetView::show() {
    const auto time = GameUtil::convertTimeFormTSFM(std::max<int64_t>(count_.remaining(), 0));
    setText("time", fmt::format("{}小时{}分钟{}秒", time.totalHours(), time.minutes, time.seconds));
    setText("exp", fmt::format("{}经验", count_.exp()));
    showPrices();
}
