#include "config/derived/Shops.h"

#include "devserver/core/Scripts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "game/items/ShopPrices.h"
#include "proto/shop.pb.h"
#include "tables/itemVO.h"

namespace devserver {
namespace {

/// Sells what the shop table lists, without limits or time windows, and buys what has a price.
class Shops : public Domain {
    void init() override {
        on(&Shops::list);
        on(&Shops::buy);
        on(&Shops::sell);
    }

    void list(Player& player, const moxproto::m_shop_items_tos& request) {
        constexpr int64_t SECONDS_LEFT = 86400;
        if (server().scripts().answer(player, request)) return;
        moxproto::m_shop_items_toc reply;
        reply.set_shop_id(request.shop_id());
        for (const auto& row : gameconfig::shopIds()[request.shop_id()]) {
            reply.add_sale_list(row.goodsId());
            reply.add_time_list(SECONDS_LEFT);
            reply.add_amount_list(row.saleNum());
        }
        player.send(reply);
    }

    void buy(Player& player, const moxproto::m_shop_buy_tos& request) {
        using Reply = moxproto::m_shop_buy_toc;
        const auto* row = gameconfig::shop3().find(request.goods_id());
        if (!row || request.num() < 1) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        const int64_t stack = Container::maxStack(row->typeId());
        if (Bag::container(player).freeCells() * stack < request.num())
            return refuse<Reply>(player, ERR_BAG_POS_NOT_ENOUGH);
        const int64_t price = discountedPrice(row->price(), row->discount()) * request.num();
        if (const int error = domain<Roles>().pay(player, moneyTypeOfCurrency(row->currency()), price))
            return refuse<Reply>(player, error);

        domain<Bag>().add(player, row->typeId(), request.num(), row->isBind());
        Reply reply;
        reply.set_shop_id(row->shopId());
        reply.set_goods_id(row->goodsId());
        reply.set_typeid_(row->typeId());
        reply.set_num(request.num());
        player.send(reply);
    }

    void sell(Player& player, const moxproto::m_shop_sale_tos& request) {
        moxproto::m_shop_sale_toc reply;
        for (const int64_t id : request.goods_ids()) {
            const Goods* goods = Bag::container(player).find(id);
            const int64_t price = goods ? gameconfig::itemVO().at(goods->typeid_()).sellPrice() * goods->num() : 0;
            if (price <= 0) continue;
            domain<Bag>().take(player, id);
            reply.add_sale_goods(id);
            reply.set_get_silver(reply.get_silver() + price);
        }
        if (reply.sale_goods().empty()) reply.set_err_code(ERR_GOODS_CANNOT_SELL);
        domain<Roles>().addMoney(player, MONEY_TYPE_BSILVER, reply.get_silver());
        player.send(reply);
    }
};

DEVSERVER_DOMAIN(Shops);

}  // namespace
}  // namespace devserver
