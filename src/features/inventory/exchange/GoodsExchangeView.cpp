/*
 * Shows one exchange row and keeps its price in step with the chosen count. build() lays out the
 * reward and its controls; a change of the number select runs showTotal(), which picks score,
 * activity item or money by the row's list key. The buy button sends the exchange id and the
 * count, then closes the panel without waiting for a reply.
 */
#include "features/inventory/exchange/GoodsExchangeView.h"

#include "base/Text.h"
#include "features/inventory/exchange/ExchangeShopController.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/money/MoneyLabel.h"
#include "proto/exchange_npc.send.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/NumberSelect.h"

namespace {

/// The lists whose price is a score, with the score.
const std::pair<const char*, int> SCORE_PRICED[] = {{ExchangeList::GEMSTONE, ScoreType::JEMSTONE},
                                                    {ExchangeList::CROSSWHEEL, ScoreType::CROSSWHEEL},
                                                    {ExchangeList::FACTION, ScoreType::FACTION}};

// The pointer leads into the static table, so it stays valid; null means that the list has no
// score here and showTotal() goes on to the other prices.
const int* scoreOf(const std::string& listKey) {
    for (const auto& [key, score] : SCORE_PRICED)
        if (listKey == key) return &score;
    return nullptr;
}

}  // namespace

GoodsExchangeView::GoodsExchangeView(const OpenCloseRequest& request)
    : BasePanel({.style = 5}), row_(optionsOf<EventType::OPEN_CLOSE_GOODS_EXCHANGE_VIEW>(request)) {}

void GoodsExchangeView::build() {
    setTitleTxt("兑换");
    auto& icon = place("icon", ui::newGoodsIcon(row_.reward));
    // The name below is made from this same model, so the model is completed first.
    icon.getModel()->p_goods().bind = row_.bind;
    place("name", ui::newGoodsName(*icon.getModel(), 24));
    auto& count = place("count", ui::newNumberSelect({.onChange = [this](int64_t chosen) { showTotal(chosen); }}));
    showTotal(1);
    place("exchangeBtn", ui::newBlueButton("兑 换",
                                           [this, &count] {
                                               send::m_exchange_npc_deal_tos(row_.exchangeId, count.getValue());
                                               close();
                                           }))
        .kind(ButtonKind::Buys);
}

void GoodsExchangeView::showTotal(int64_t count) {
    // A cost of 20 and a count of 3 give 60, shown in red when the player's score is 50. The
    // colour is only a hint: the button stays usable.
    const int64_t total = row_.cost * count;
    if (const int* score = scoreOf(row_.moduleId)) {
        const bool isShort = total > ExchangeShopModel::getInstance().getScoreByType(*score);
        setText("total", text::number(total) + "积分", isShort ? ui::color::red : ui::color::def1);
    } else if (row_.moduleId == ExchangeList::ACTIVITY) {
        setText("total", text::number(total) + "个" + row_.val2);
    } else {
        // Only the MOJING list names its own money; every other list that gets this far is shown
        // in silver.
        const int64_t money = row_.moduleId == ExchangeList::MOJING ? row_.moneyType() : MONEY_TYPE_SILVER;
        place("total", ui::newMoneyLabel(money, total));
    }
}
