/*
 * Draws the black market panel from the last info reply. build() asks for the state, and the
 * answer comes in through updateView(), which keeps it in info_, restarts the countdown and makes
 * or flushes the grid. The grid has its cards filled by fillCard(), which reads info_ again. A
 * confirmed purchase just sends a request; the cards change with the next reply.
 */
#include "features/events/blackMarket/BlackmarketView.h"

#include "base/Text.h"
#include "features/events/blackMarket/BlackmarketModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/black_market.send.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "runtime/util/Durations.h"
#include "tables/itemVO.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int CARDS_A_LINE = 2;
constexpr const char* LEFT_COLOR = "#cc0000";
constexpr const char* PERIOD_COLOR = "#09e335";

// 0 of 1 is still for sale and 2 of 2 is sold out, as is an offer whose total is 0.
bool isSoldOut(const moxproto::p_black_market_goods& offer) {
    return offer.buy_num() >= offer.total_num();
}

// The dialog keeps the id alone, so a reply that replaces info_ while it is open does not change
// what is bought.
void buy(const moxproto::p_black_market_goods& offer) {
    ui::confirm(
        HtmlUtil::format("是否确定花费{}钻石购买该道具？", offer.price()),
        [id = offer.type_id()] { send::m_black_market_buy_tos(id); }, "blackmarkettag");
}

}  // namespace

void BlackmarketView::build() {
    setTitleTxt("黑 市 商 人");
    // Counts only while the dot is lit; the reply to the request below then puts it out.
    BlackmarketModel::getInstance().setClickStatus(true);
    send::m_black_market_info_tos();
}

void BlackmarketView::updateView(const moxproto::m_black_market_info_toc& info) {
    // Stored before the grid is touched, since fillCard() takes the offers and can_buy from here.
    info_ = info;
    // Otherwise the count of an earlier reply could go on writing over the ended text.
    leftTime_.stop();
    const int64_t left = info.end_time() - gameGlobal().serverTime;
    if (left <= 0)
        showLeft(left);
    else
        // Guarded: the count can tick in the frame that closes the panel, before its memory goes.
        leftTime_.until(info.end_time(), {.onSecond = guard([this](int64_t seconds) { showLeft(seconds); }),
                                          .onEnd = guard([this] { showLeft(0); })});
    setHtml("period", HtmlUtil::font(DateUtil::getTimeRange(info.start_time(), info.end_time()), PERIOD_COLOR));
    // The rules are the server's own rich text.
    setHtml("rules", HtmlUtil::fromServer(info.depict()));
    if (info.list().empty()) return;
    const int count = info.list_size();
    if (grid_) return grid_->flushView(count);
    grid_ = place(
        "grid", ui::newSimpleTableview({.cell = "BlackmarketView.card",
                                        .columns = CARDS_A_LINE,
                                        .count = count,
                                        .updateCell = [this](TableCell& card, int index) { fillCard(card, index); }}));
}

void BlackmarketView::showLeft(int64_t seconds) {
    setHtml("left", HtmlUtil::font(seconds > 0 ? GameUtil::getFormatTimes5(seconds) : "已结束", LEFT_COLOR));
}

void BlackmarketView::fillCard(TableCell& card, int index) const {
    // Cards are numbered from 1 and offers from 0, so card 1 shows list(0).
    if (index < 1 || index > info_.list_size()) return;
    const auto& offer = info_.list(index - 1);
    const config::Item item{offer.type_id(), offer.unit(), offer.is_bind()};
    card.place("icon", ui::newGoodsIcon(item));
    const auto row = gameconfig::itemVO().find(offer.type_id());
    card.setText("name", row ? std::string(row->name()) : "", ui::goodsColor(row ? row->color() : 1));
    card.setText("price", text::number(offer.price()), ui::color::yellow);
    card.setText("original", text::number(offer.original_price()), ui::color::grey);
    const auto badge = ui::ownPicture("#zhekoushop/", offer.discount_str());
    if (badge) {
        card.setPicture("discount", *badge).setVisible(true);
    } else if (auto* shown = card.find<Node>("discount")) {
        // The card may still hold the badge of an earlier fill, which must not show on an offer
        // without one.
        shown->setVisible(false);
    }
    const bool soldOut = isSoldOut(offer);
    card.setShown({"soldOut"}, soldOut);
    card.setShown({"qualify"}, !info_.can_buy());
    // Without the right to buy, a button left from an earlier fill is hidden and no new one is
    // placed.
    if (!info_.can_buy()) {
        if (auto* button = card.find<Node>("buy")) button->setVisible(false);
        return;
    }
    // The lambda copies the offer, because the next reply overwrites info_ while the button may
    // still be there.
    auto& button = card.place("buy", ui::newBlueButton("购买", [offer] { buy(offer); }));
    button.kind(ButtonKind::Buys).setGrey(soldOut);
}
