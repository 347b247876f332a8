#include <algorithm>

#include "devserver/core/ErrorCodes.h"
#include "devserver/core/RoundClaims.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "proto/wonderful.pb.h"

namespace devserver {
namespace {

/// The carnival runs in weeks from the opening day, and its sale ("活动期间珍稀道具限时限量出售") limits each
/// role's purchases for the round of the event, not for the day.
constexpr int64_t CARNIVAL_EVENT_DAYS = 7;

struct CarnivalSale {
    int32_t typeId;
    /// Items a purchase gives, bound.
    int32_t saleNum;
    /// Diamonds a purchase costs.
    int32_t price;
    /// Purchases a role may make in a round.
    int32_t totalNum;
};
constexpr CarnivalSale CARNIVAL_SALES[] = {
    {40500001, 10, 5000, 5}, {22700102, 1, 2000, 3}, {21000111, 1000, 1000, 10}, {22700101, 5, 3000, 2}};

}  // namespace

/// The carnival's limited sale: every purchase costs its price in diamonds and gives its items, as often as the
/// count the client asks for, up to what is left of the role's purchases in this round.
class CarnivalSales : public Domain {
    void init() override {
        on(&CarnivalSales::info);
        on(&CarnivalSales::buy);
    }

    RoundClaims round() const { return {server().calendar(), "carnival.sale", CARNIVAL_EVENT_DAYS}; }
    int64_t& bought(Player& player, const CarnivalSale& sale) const {
        return round().count(player, std::to_string(sale.typeId));
    }

    void info(Player& player, const moxproto::m_wonderful_sell_info_tos&) {
        moxproto::m_wonderful_sell_info_toc reply;
        for (const CarnivalSale& sale : CARNIVAL_SALES) {
            auto& record = *reply.add_list();
            record.set_type_id(sale.typeId);
            record.set_sale_num(sale.saleNum);
            record.set_is_bind(1);
            record.set_price(sale.price);
            record.set_total_num(sale.totalNum);
            record.set_buy_num(static_cast<int32_t>(bought(player, sale)));
        }
        player.send(reply);
    }

    /// Makes the purchases, all or none: 0, else the reason.
    int take(Player& player, const moxproto::m_wonderful_sell_buy_tos& request) {
        const auto* sale = std::ranges::find(CARNIVAL_SALES, request.type_id(), &CarnivalSale::typeId);
        if (sale == std::end(CARNIVAL_SALES)) return ERR_GOODS_NOT_FOUND;
        const int64_t count = request.num();
        int64_t& made = bought(player, *sale);
        if (count <= 0 || count > sale->totalNum - made) return ERR_TIMES_NOT_ENOUGH;
        const int64_t price = int64_t{sale->price} * count;
        if (const int lacks = Roles::lacks(player, MONEY_TYPE_GOLD, price)) return lacks;
        if (!domain<Bag>().add(player, sale->typeId, int64_t{sale->saleNum} * count, true))
            return ERR_BAG_POS_NOT_ENOUGH;
        made += count;
        return domain<Roles>().pay(player, MONEY_TYPE_GOLD, price);
    }

    void buy(Player& player, const moxproto::m_wonderful_sell_buy_tos& request) {
        moxproto::m_wonderful_sell_buy_toc reply;
        reply.set_type_id(request.type_id());
        if (const int code = take(player, request))
            reply.set_err_code(code);
        else
            reply.set_num(request.num());
        player.send(reply);
    }
};
DEVSERVER_DOMAIN(CarnivalSales);

}  // namespace devserver
