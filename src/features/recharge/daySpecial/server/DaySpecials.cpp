/*
 * Handles the buy-all request on the local server. It works out what the player may still buy
 * today in one shop, checks the gold and the bag, charges, and then books the pieces so that a
 * second request on the same day finds nothing left. Every refusal comes before the charge and the
 * booking. A success ends with a list request dispatched in the player's name, which sends the new
 * state through the usual path.
 */
#include <algorithm>
#include <vector>

#include "base/Text.h"
#include "config/codes/RoleConstants.h"
#include "config/derived/Shops.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "game/items/ShopPrices.h"
#include "proto/shop.pb.h"

namespace devserver {
namespace {

constexpr int64_t FIRST_SHOP = 6001, LAST_SHOP = 6004;
constexpr int64_t ONE_KEY_TENTHS = 8;

/// The one-key purchase of the daily discount shops: all that is left today at four fifths of its discounted price,
/// each goods' share rounded down. It counts the pieces as the shops' own purchases do, so the list that follows
/// shows them gone.
class DaySpecials : public Domain {
    void init() override {
        on(&DaySpecials::buyAll);
        on(&DaySpecials::enter);
        on(&DaySpecials::quit);
    }

    static int64_t& boughtToday(Player& player, int64_t goodsId) {
        return player.daily("shop.bought." + text::number(goodsId));
    }
    // Counted beside the daily number under the same key; the limit in left reads only the daily
    // one.
    static int64_t& bought(Player& player, int64_t goodsId) {
        return player.counters["shop.bought." + text::number(goodsId)];
    }
    // Never negative: with a saleNum of 5 and 7 already bought it gives 0, so such goods add
    // neither items nor a negative price.
    static int64_t left(Player& player, const gameconfig::shop2Row& row) {
        return std::max<int64_t>(0, row.saleNum() - boughtToday(player, row.goodsId()));
    }

    void buyAll(Player& player, const moxproto::m_shop_auto_buy_tos& request) {
        using Reply = moxproto::m_shop_auto_buy_toc;
        // Keeps the one-key discount to shops 6001 to 6004; any other shop id is refused before
        // its rows are read.
        if (request.shop_id() < FIRST_SHOP || request.shop_id() > LAST_SHOP)
            return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        const auto& rows = gameconfig::shopIds()[request.shop_id()];
        int64_t price = 0;
        std::vector<config::Item> items;
        for (const auto& row : rows) {
            const int64_t pieces = left(player, row);
            if (pieces == 0) continue;
            // The division stays last, since ONE_KEY_TENTHS / 10 by itself is 0 in integers. Three
            // pieces at a discounted 33 give 99 * 8 = 792, then 79.
            price += discountedPrice(row.price(), row.discount()) * pieces * ONE_KEY_TENTHS / 10;
            items.push_back({.typeid_ = row.typeId(), .num = pieces, .bind = row.isBind()});
        }
        if (items.empty()) return refuse<Reply>(player, ERR_TIMES_NOT_ENOUGH);
        if (const int code = Roles::lacks(player, MONEY_TYPE_GOLD, price)) return refuse<Reply>(player, code);
        // The gold is checked first and taken only after the bag has accepted the items, so a full
        // bag costs nothing and a poor player receives nothing.
        if (!domain<Bag>().add(player, items)) return refuse<Reply>(player, ERR_BAG_POS_NOT_ENOUGH);
        domain<Roles>().pay(player, MONEY_TYPE_GOLD, price);
        for (const auto& row : rows) {
            // The counts have not been changed since the first loop, so this gives the same pieces
            // as were paid for. It must be read before the additions, which lower what left
            // returns.
            const int64_t pieces = left(player, row);
            boughtToday(player, row.goodsId()) += pieces;
            bought(player, row.goodsId()) += pieces;
        }
        player.send(Reply());
        moxproto::m_shop_items_tos list;
        list.set_shop_id(request.shop_id());
        if (player.session) server().dispatch(*player.session, list);
    }

    // The server follows nothing of a visit here.
    void enter(Player&, const moxproto::m_shop_enter_tos&) {}
    void quit(Player&, const moxproto::m_shop_quit_tos&) {}
};

}  // namespace

DEVSERVER_DOMAIN(DaySpecials);

}  // namespace devserver
