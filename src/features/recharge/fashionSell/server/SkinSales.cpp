#include "base/Text.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "proto/skin_sale.pb.h"

namespace devserver {
namespace {

struct Skin {
    int64_t rmbBuy;
    const char* res;
    const char* reward;
    int64_t price;
};

/// The skins of the local server's sale.
constexpr Skin SKINS[] = {
    {1, "1|11021002|11011002", "22700101|2|1,310010|5|1", 8800},
    {2, "2|11021003|11011003", "22700102|1|1", 6480},
    {3, "3|11021004|11011004",
     "22700107|1|1,22700108|3|1,310010|9|1,22700101|1|1,22700102|1|1,22700109|1|1,21000107|1|1", 12800},
    {4, "4|11021005|11011005", "22700109|1|1", 19800},
};
constexpr int64_t SALE_DAYS = 7;

/// The fashion sale on the local server, in weeks from the opening day. A payment stands for the real money's arrival:
/// the skin is bought at once, its gifts go into the bag, and the state follows. A new day, also one that a moved clock
/// brings, may be another week's: the sale is told again, with that week's end.
class SkinSales : public Domain {
    void init() override {
        on(&SkinSales::info);
        on(&SkinSales::pay);
        againOnNewDay(&SkinSales::info);
    }

    static int64_t& bought(Player& player, int64_t rmbBuy) {
        return player.counters["fashionsell.bought." + text::number(rmbBuy)];
    }

    void info(Player& player, const moxproto::m_skin_sale_info_tos&) {
        moxproto::m_skin_sale_info_toc reply;
        reply.set_deadline(server().calendar().cycle(SALE_DAYS).end);
        for (const Skin& skin : SKINS) {
            auto& entry = *reply.add_skin_list();
            entry.set_rmb_buy(skin.rmbBuy);
            entry.set_is_bought(bought(player, skin.rmbBuy) > 0 ? 1 : 0);
            entry.set_res(skin.res);
            entry.set_reward(skin.reward);
            entry.set_price(skin.price);
        }
        player.send(reply);
    }

    void pay(Player& player, const moxproto::m_skin_sale_pay_tos& request) {
        using Reply = moxproto::m_skin_sale_pay_toc;
        const auto skin = std::ranges::find(SKINS, request.rmb_buy(), &Skin::rmbBuy);
        if (skin == std::end(SKINS)) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        std::vector<config::Item> gifts;
        for (const auto& entry : text::split(skin->reward, ",")) {
            const auto parts = text::split(entry, "|");
            if (parts.size() < 2) continue;
            gifts.push_back(
                {.typeid_ = text::toInt(parts[0]).value_or(0), .num = text::toInt(parts[1]).value_or(1), .bind = true});
        }
        if (const int code = domain<Bag>().giveOnce(player, bought(player, skin->rmbBuy), gifts))
            return refuse<Reply>(player, code);
        player.send(Reply());
        info(player, {});
    }
};

}  // namespace

DEVSERVER_DOMAIN(SkinSales);

}  // namespace devserver
