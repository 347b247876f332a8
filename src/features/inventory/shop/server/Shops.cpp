/*
 * Handles listing, buying and selling for the local server's shops. Buying runs its checks first
 * and takes the payment last among them, so a refusal leaves the purchase counts and the bag as
 * they were. Two counts are kept for each goods, one for the day and one for good; the stock shown
 * in a list and the limits applied to a purchase are worked out from them. Selling handles each
 * piece by itself and pays for all of them at the end.
 */
#include "config/derived/Shops.h"

#include "base/Text.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "game/items/ShopPrices.h"
#include "proto/shop.pb.h"
#include "tables/itemVO.h"

namespace devserver {
namespace {

/// Sells what the shop table lists, within its stock and its limits a day and in all, and buys what has a price.
class Shops : public Domain {
    void init() override {
        on(&Shops::list);
        on(&Shops::buy);
        on(&Shops::sell);
    }

    /// Bought today, and in all.
    static int64_t& boughtToday(Player& player, int64_t goodsId) { return player.daily(boughtKey(goodsId)); }
    // Uses the same key as the count of the day but lives in the lasting counters, so a purchase
    // has to raise both.
    static int64_t& bought(Player& player, int64_t goodsId) { return player.counters[boughtKey(goodsId)]; }
    static std::string boughtKey(int64_t goodsId) { return "shop.bought." + text::number(goodsId); }

    /// The stock left to the role: what the goods has a day, less what it has bought today.
    static int64_t stockLeft(Player& player, const gameconfig::shop2Row& row) {
        // Also 0 for goods whose saleNum is 0, which is why `whyNot` tests saleNum before it
        // relies on this.
        return std::max<int64_t>(0, row.saleNum() - boughtToday(player, row.goodsId()));
    }

    /// 0 when the role may buy that many more, else the error code.
    static int whyNot(Player& player, const gameconfig::shop2Row& row, int64_t num) {
        // Three separate caps, each ignored when its column is 0: the stock of the day, the role's
        // count for the day and its count in all. With a totalNum of 3 and 2 bought today, 1 more
        // gives 3 and passes, 2 more give 4 and fail.
        const int64_t today = boughtToday(player, row.goodsId()) + num;
        if (row.saleNum() > 0 && stockLeft(player, row) < num) return ERR_TIMES_NOT_ENOUGH;
        if (row.totalNum() > 0 && today > row.totalNum()) return ERR_TIMES_NOT_ENOUGH;
        if (row.restrictNum() > 0 && bought(player, row.goodsId()) + num > row.restrictNum())
            return ERR_TIMES_NOT_ENOUGH;
        return 0;
    }

    void list(Player& player, const moxproto::m_shop_items_tos& request) {
        // A script that answers the request replaces the table's list.
        if (server().scripts().answer(player, request)) return;
        moxproto::m_shop_items_toc reply;
        reply.set_shop_id(request.shop_id());
        for (const auto& row : gameconfig::shopIds()[request.shop_id()]) {
            // The three lists are read by position, so each row must add exactly one entry to
            // every list.
            reply.add_sale_list(row.goodsId());
            reply.add_time_list(server().calendar().tomorrow() - now());
            reply.add_amount_list(stockLeft(player, row));
        }
        player.send(reply);
    }

    void buy(Player& player, const moxproto::m_shop_buy_tos& request) {
        using Reply = moxproto::m_shop_buy_toc;
        const auto* row = gameconfig::shop3().find(request.buy_itemid());
        // The count comes from the client. Zero or a negative number must stop here, before it
        // reaches the price and the counters.
        if (!row || request.buy_num() < 1) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        const std::vector<config::Item> goods{{row->typeId(), request.buy_num(), row->isBind()}};
        if (!domain<Bag>().fits(player, goods)) return refuse<Reply>(player, ERR_BAG_POS_NOT_ENOUGH);
        if (const int error = whyNot(player, *row, request.buy_num())) return refuse<Reply>(player, error);
        const int64_t price = discountedPrice(row->price(), row->discount()) * request.buy_num();
        // Paying is the last step that can refuse. Everything after it assumes that the money is
        // gone, so a new check belongs above this line.
        if (const int error = domain<Roles>().pay(player, moneyTypeOfCurrency(row->currency()), price))
            return refuse<Reply>(player, error);
        boughtToday(player, row->goodsId()) += request.buy_num();
        bought(player, row->goodsId()) += request.buy_num();

        domain<Bag>().addFitted(player, goods);
        Reply reply;
        reply.set_shop_id(row->shopId());
        reply.set_goods_id(row->goodsId());
        reply.set_typeid_(row->typeId());
        reply.set_num(request.buy_num());
        player.send(reply);
    }

    void sell(Player& player, const moxproto::m_shop_sale_tos& request) {
        moxproto::m_shop_sale_toc reply;
        for (const int64_t id : request.goods_ids()) {
            const Goods* goods = Bag::container(player).find(id);
            // A piece that is not in the bag gets price 0 and is skipped like one without a sell
            // price. A whole stack is sold at once: 5 pieces at 20 bring 100.
            const int64_t price = goods ? gameconfig::itemVO().at(goods->typeid_()).sellPrice() * goods->num() : 0;
            if (price <= 0) continue;
            // Taken out before the next id is looked up, so a repeated id meets the bag as it is
            // after the sale.
            domain<Bag>().take(player, id);
            reply.add_sale_goods(id);
            reply.set_get_silver(reply.get_silver() + price);
        }
        // The error is set only when nothing was sold; a partly successful request lists just the
        // ids that were.
        if (reply.sale_goods().empty()) reply.set_err_code(ERR_GOODS_CANNOT_SELL);
        domain<Roles>().addMoney(player, MONEY_TYPE_BSILVER, reply.get_silver());
        player.send(reply);
    }
};

DEVSERVER_DOMAIN(Shops);

}  // namespace
}  // namespace devserver
