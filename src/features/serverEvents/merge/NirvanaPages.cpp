// The nirvana activities of a merged server: the boss map, the gifts bought for money and the crystal exchange.

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "features/serverEvents/merge/HeFuHuoDongController.h"
#include "features/serverEvents/merge/HeFuHuoDongModel.h"
#include "features/serverEvents/merge/HeFuHuoDongPages.h"
#include "game/scene/SceneModule.h"
#include "game/util/Decorations.h"
#include "game/util/Names.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/events/Dispatcher.h"
#include "tables/itemVO.h"
#include "tables/mapClientVO.h"
#include "tables/mapServerVO.h"
#include "ui/controls/ButtonKind.h"
#include "ui/lists/TableView.h"

namespace {

using Model = HeFuHuoDongModel;
constexpr int64_t NIRVANA_MAP = MERGE_BOSS_MAP_ID;
constexpr int GIFTS_A_ROW = 3;

Model& nirvanaPagesModel() {
    return Model::getInstance();
}

/// "进入地图消耗：100钻石" for an entry cost of a kind and an amount.
std::string entryCostText(const std::vector<int64_t>& cost) {
    // A cost is a kind followed by an amount, but the text puts the amount first: {4, 100} ends in
    // "100钻石". A kind that is not in this table leaves the number without a unit, and a list
    // holding only a kind gives the unit without a number.
    static const std::map<int64_t, const char*> WORDS = {
        {1, "流通元宝"}, {2, "流通钻石"}, {3, "元宝"}, {4, "钻石"}, {5, "钻石"}};
    std::string textOf = "进入地图消耗：";
    if (cost.size() >= 2) textOf += text::number(cost[1]);
    if (!cost.empty()) {
        const auto word = WORDS.find(cost[0]);
        if (word != WORDS.end()) textOf += word->second;
    }
    return textOf;
}

/// "涅槃BOSS": the map whose monsters drop nirvana crystals, entered at its entry point.
class HefuNiepanBossView : public MergePage {
public:
    HefuNiepanBossView() : MergePage({.layout = "HefuNiepanBossView", .touches = Touches::Everywhere}) {}

protected:
    void build() override {
        place("enter", ui::newCustomButton("#heFuHuoDong/btnex.png", enter)).setString("进入地图");
        const auto server = gameconfig::mapServerVO().find(NIRVANA_MAP);
        // A free map has no cost to name: a line that stops at its colon would read as a cost left out.
        if (server && !server->enter_gold().empty())
            setText("cost", entryCostText(server->enter_gold()), ui::color::yellow1);
    }

private:
    static void enter() {
        // Without a client row for the map, the change is still started, with 0, 0 as the
        // position.
        const auto map = gameconfig::mapClientVO().find(NIRVANA_MAP);
        SceneModule::startChangeMap(NIRVANA_MAP, map ? map->liveMapX() : 0, map ? map->liveMapY() : 0);
        closePanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW);
    }
};

/// The gift's price in yuan: "6元抢购", "6.5元抢购".
std::string priceCaption(int64_t fee) {
    // The fee is in hundredths of a yuan. It is divided as a double because whole-number division
    // would turn 650 into 6 instead of 6.5.
    return text::number(static_cast<double>(fee) / 100) + "元抢购";
}

void fillGift(BaseLayer& card, const moxproto::p_hefu_gift& gift) {
    // Only the first reward is drawn. A gift without rewards falls back to an empty item, and an
    // item without a table row gives its name the colour of index 0.
    const config::Item icon = gift.reward_items().empty() ? config::Item{} : GameUtil::toItem(gift.reward_items(0));
    const auto row = gameconfig::itemVO().find(icon.typeid_);
    if (icon) card.place("icon", ui::newGoodsIcon(icon));
    card.setText("name", gift.gift_name(), ui::goodsColor(GameUtil::getIndexByItemColor(row ? row->color() : 0)));
    // Clamped so that a count above the limit shows as 0 and not as a negative number. With a
    // limit of 3, one purchase reads "2/3" in green and three read "0/3" in red.
    const int left = std::max(gift.buy_num_limit() - gift.buy_num(), 0);
    card.setHtml(
        "limit",
        HtmlUtil::join({"限购：", HtmlUtil::font(std::to_string(left) + "/" + std::to_string(gift.buy_num_limit()),
                                                 left > 0 ? ui::color::green : ui::color::red)}));
    // The button's callback runs long after this call, so it keeps a copy of the id and no
    // reference to the gift.
    auto& buy = card.place("buy", ui::newCustomButton("#heFuHuoDong/btnex.png", [id = gift.gift_id()] {
                               HeFuHuoDongController::m_hefu_shop_buy_tos(id);
                           }));
    buy.kind(ButtonKind::Buys).setString(priceCaption(gift.fee()));
    buy.setGrey(gift.buy_num() >= gift.buy_num_limit());
}

/// "涅槃抢购": the gifts, three to a row, each with its purchases left and its price.
class HefuZhigouView : public MergePage {
public:
    HefuZhigouView() : MergePage({.layout = "HefuZhigouView", .touches = Touches::Everywhere}) {}

protected:
    void build() override {
        // The watch is set before the request goes out, so that the change made by the reply finds
        // it. The rows are drawn from the model, not from the reply itself.
        watch(nirvanaPagesModel().shopInfoChanged, [this] { updateTable(); });
        HeFuHuoDongController::m_hefu_shop_info_tos();
    }

private:
    using GiftRow = std::vector<moxproto::p_hefu_gift>;

    void updateTable() {
        const auto gifts = nirvanaPagesModel().sortedGifts();
        // With no gifts the page stays as it is: no list is created, and one that already exists
        // keeps its rows.
        if (gifts.empty()) return;
        std::vector<GiftRow> rows;
        // Seven gifts start rows at 0, 3 and 6, giving 3, 3 and 1 of them; the minimum stops the
        // last row at the end of the gifts.
        for (size_t at = 0; at < gifts.size(); at += GIFTS_A_ROW)
            rows.emplace_back(gifts.begin() + at, gifts.begin() + std::min(at + GIFTS_A_ROW, gifts.size()));
        // The list is created with the first gifts that arrive; later changes only hand new rows
        // to the same list.
        if (!list_) list_ = place("list", ui::newList<GiftRow>({.cell = "HefuZhigouView.row"}, fillRow));
        list_->show(rows);
    }

    static void fillRow(TableCell& cell, const GiftRow& gifts) {
        for (size_t column = 0; column < GIFTS_A_ROW; ++column) {
            const std::string name = "gift" + std::to_string(column + 1);
            if (column < gifts.size()) {
                fillGift(cell.placeOnce(name, [] { return ui::newView("HefuZhigouView.gift"); }), gifts[column]);
            } else if (Node* spare = cell.find(name)) {
                // A cell may hold cards from a fuller row that it showed before. When it now gets
                // a single gift, the second and third cards would still show the old ones unless
                // hidden.
                spare->setVisible(false);
            }
        }
    }

    Handle<ListView<GiftRow>> list_;
};

/// "涅槃兑换": a row for each exchange, its fee, its reward and the exchanges left.
class HefuExchangeView : public MergePage {
public:
    HefuExchangeView() : MergePage({.layout = "HefuExchangeView", .touches = Touches::Everywhere}) {}

protected:
    void build() override {
        // The same order as on the gifts page: watch first, then ask, and draw when the model
        // reports the change.
        watch(nirvanaPagesModel().exchangeInfoChanged, [this] { updateTable(); });
        HeFuHuoDongController::m_hefu_exchange_info_tos();
    }

private:
    void updateTable() {
        const auto& list = nirvanaPagesModel().getExchangeInfo().list();
        if (list.empty()) return;
        if (!list_)
            list_ = place("list", ui::newList<moxproto::p_hefu_exchange>({.cell = "HefuExchangeView.row"}, fillRow));
        list_->show(list);
    }

    static void fillRow(TableCell& cell, const moxproto::p_hefu_exchange& exchange) {
        cell.place("fee", ui::newRewardStrip(GameUtil::toItems(exchange.fee_items())));
        cell.place("reward", ui::newRewardStrip(GameUtil::toItems(exchange.reward_items())));
        // This counts the exchanges still open, not those made: 3 used out of 5 reads "兑换2/5". The
        // clamp keeps it from falling below 0.
        const int left = std::max(exchange.exchange_num_limit() - exchange.exchange_num(), 0);
        cell.setText("left", "兑换" + std::to_string(left) + "/" + std::to_string(exchange.exchange_num_limit()),
                     ui::color::green);
        auto& button = cell.place("exchange", ui::newCustomButton("#heFuHuoDong/btnex.png", [id = exchange.id()] {
                                      HeFuHuoDongController::m_hefu_exchange_do_tos(id);
                                  }));
        button.setString("兑换");
        // The bag is looked at when the row is filled, so the hint, the grey state and the effect
        // below all describe that moment.
        const bool affordable = Model::bagHoldsFee(exchange);
        // The shortage is named only while exchanges are left; a used-up row is greyed without it.
        // The empty text also clears a hint that the cell showed for an earlier row.
        cell.setText("short", left > 0 && !affordable ? "数量不足" : "", ui::color::red);
        button.setGrey(left == 0 || !affordable);
        if (left > 0 && affordable) GameUtil::addEffToBtn(button, std::nullopt, 0.87f, 0.72f);
    }

    Handle<ListView<moxproto::p_hefu_exchange>> list_;
};

}  // namespace

// The page classes are local to this source, so other code gets them through these functions, as a
// MergePage that the caller owns.
std::unique_ptr<MergePage> newHefuNiepanBossView() {
    return Node::make<HefuNiepanBossView>();
}

std::unique_ptr<MergePage> newHefuZhigouView() {
    return Node::make<HefuZhigouView>();
}

std::unique_ptr<MergePage> newHefuExchangeView() {
    return Node::make<HefuExchangeView>();
}
