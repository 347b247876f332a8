/*
 * Shows one card for each contract with its prices and a button to apply, and a count-down to the
 * end of the period. The cards are built once; flushView then switches them between the buyable
 * and the held look each time the model signals a new state. A tap on a button asks for
 * confirmation with the price of that moment and hands the id to the controller. Nothing changes
 * on the cards until the server's new state arrives.
 */
#include "features/recharge/faShenContract/FaShenContractView.h"

#include "base/Text.h"
#include "features/recharge/faShenContract/FaShenContractController.h"
#include "features/recharge/faShenContract/FaShenContractModel.h"
#include "game/animation/Effects.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/UIButton.h"
#include "ui/text/CountDownLabel.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/AlertView.h"

namespace {

using Row = FaShenContractModel::Row;

FaShenContractModel& faShenContractViewModel() {
    return FaShenContractModel::getInstance();
}

std::string faShenContractViewCardName(int64_t id) {
    return "card" + text::number(id);
}

// The price is computed at the tap, since it depends on the highest contract held by then. An id
// without a row has no price and opens no question.
void askToBuy(int64_t id) {
    const auto price = faShenContractViewModel().priceOf(id);
    if (!price) return;
    const Markup amount = HtmlUtil::font(*price, "#ffe08a");
    // With nothing held the question names the full deposit, otherwise the difference that remains
    // to be paid.
    const Markup question = faShenContractViewModel().getMaxQiYueHavenBuy() == 0
                                ? "是否花费 " + amount + "钻石购买该契约? "
                                : "是否补齐 " + amount + "钻石差价购买该契约? ";
    // Only the id is sent; the amount serves the question alone.
    ui::confirm(question, [id] { FaShenContractController::m_zhanshen_contract_buy_tos(id); });
}

}  // namespace

void FaShenContractView::build() {
    setTitleLabel("#faShenContract/title.png");
    for (const Row& row : faShenContractViewModel().getQiYueConfig()) {
        auto& card = place(faShenContractViewCardName(row.id()), ui::newView("FaShenContractView.card"));
        card.setPicture("picture", fmt::format("#faShenContract/contract_{}.png", row.id()));
        AnimationManager::showEffect(row.show(), card.place("effect", ui::newNode()), {.loop = true});
        card.place("listPrice",
                   ui::newMultiLabel(
                       {{"原价："}, {.picture = "#common/gold.png"}, {text::number(row.money2()), ui::color::red}}));
        card.place("deposit",
                   ui::newMultiLabel(
                       {{"押金："}, {.picture = "#common/gold.png"}, {text::number(row.money()), ui::color::yellow}}));
        card.place("apply", ui::newYellow1Button("招领申请", [id = row.id()] { askToBuy(id); }));
    }
    place("time", Node::make<CountDownLabel>(CountDownOptions{
                      .prefix = "契约剩余时间:",
                      .timeColor = ui::color::red,
                      .onEnd = guard([this] { setShown({"time"}, false); }),
                  }));
    watch(faShenContractViewModel().contractChanged, [this] { flushView(); });
    // The signal reports only later changes, so the state received before the panel opened has to
    // be drawn here.
    flushView();
}

void FaShenContractView::flushView() {
    for (const Row& row : faShenContractViewModel().getQiYueConfig()) {
        auto* card = find<BaseLayer>(faShenContractViewCardName(row.id()));
        if (!card) continue;
        // Lower contracts count as held too: with 3 held, the cards of 1 and 2 also show the stamp
        // and lose their buttons.
        const bool held = faShenContractViewModel().isQiYueHavenBuy(row.id());
        auto& apply = card->get<UIButton>("apply");
        apply.enable(!held);
        card->setShown({"apply", "listPrice", "strike"}, !held);
        card->setShown({"held"}, held);
    }
    const int64_t end = faShenContractViewModel().getSerTime();
    auto& time = get<CountDownLabel>("time");
    // An end of 0 means no period, and an end equal to the server's time is already over. The
    // count-down is started only for an end that lies ahead.
    const bool running = end > 0 && end > gameGlobal().serverTime;
    setShown({"time"}, running);
    if (running) time.startUntil(end);
}
