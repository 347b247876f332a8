#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "proto/zhigou_juhuasuan.pb.h"

namespace devserver {
namespace {

/// The bundles are refreshed every half hour: each round sells every bundle once and hands out its bonuses anew.
constexpr int64_t REFRESH_SECONDS = 1800;
constexpr int64_t BONUSES_A_ROUND = 2;
constexpr int32_t COMBINED_OFFER = 2099;

struct Bundle {
    int32_t goodsId;
    int32_t index;  ///< the bundle's slot, which the badges of its items name
    std::vector<config::Item> items;
};

const std::vector<Bundle>& bundles() {
    static const std::vector<Bundle> all{
        {2033, 15, {{21000111, 1000, true}, {22700101, 5, true}}},
        {2034, 16, {{20000702, 5, true}, {22700102, 2, true}}},
        {2035, 17, {{40500001, 20, true}, {21000212, 5, true}, {22700101, 3, true}}},
    };
    return all;
}

const config::Item BONUS{22700102, 1, true};

void addItems(google::protobuf::RepeatedPtrField<moxproto::p_juhuasuan_item>& list,
              const std::vector<config::Item>& items) {
    for (const auto& item : items) {
        auto& entry = *list.Add();
        entry.set_key(static_cast<int32_t>(item.typeid_));
        entry.set_val(item.num);
        entry.set_val2(item.bind ? 1 : 0);
    }
}

}  // namespace

/// The group-bargain sale on the local server. A bundle is paid in real money, at the yuan that its row's picture
/// shows, outside the game: a purchase takes no diamonds and brings the bundle, and while the round has bonuses left,
/// the bonus too, one a bundle. The combined offer buys every bundle not yet bought this round.
class JuhuasuanSales : public Domain {
    void init() override {
        on(&JuhuasuanSales::info);
        on(&JuhuasuanSales::buy);
    }

    int64_t round() const { return server().calendar().now() / REFRESH_SECONDS; }
    /// The round's counts: they are the day's, since a round never runs over midnight.
    int64_t& boughtAt(Player& player, int32_t goodsId) const {
        return player.daily(fmt::format("juhuasuan.{}.{}", round(), goodsId));
    }
    int64_t& bonusesGiven(Player& player) const { return player.daily(fmt::format("juhuasuan.{}.bonus", round())); }
    int64_t bonusesLeft(Player& player) const { return std::max<int64_t>(BONUSES_A_ROUND - bonusesGiven(player), 0); }

    void info(Player& player, const moxproto::m_zhigou_juhuasuan_info_tos&) {
        moxproto::m_zhigou_juhuasuan_info_toc reply;
        reply.set_desc("购买任意礼包即可获得额外奖励，全部买下更优惠！");
        reply.set_cd_end_time((round() + 1) * REFRESH_SECONDS);
        bool anyLeft = false;
        for (const Bundle& bundle : bundles()) {
            auto& goods = *reply.add_item_list();
            goods.set_goods_id(bundle.goodsId);
            goods.set_index(bundle.index);
            goods.set_buy_time(boughtAt(player, bundle.goodsId));
            addItems(*goods.mutable_item_list(), bundle.items);
            anyLeft = anyLeft || boughtAt(player, bundle.goodsId) == 0;
        }
        reply.set_buy_all_goods_id(anyLeft ? COMBINED_OFFER : 0);
        auto& bonus = *reply.add_ex_list();
        addItems(*bonus.mutable_item_list(), {BONUS});
        bonus.set_remain_num(static_cast<int32_t>(bonusesLeft(player)));
        player.send(reply);
    }

    void buy(Player& player, const moxproto::m_zhigou_juhuasuan_buy_tos& request) {
        moxproto::m_zhigou_juhuasuan_buy_toc reply;
        reply.set_err_code(take(player, request.goods_id()));
        player.send(reply);
        if (reply.err_code() == 0) info(player, {});
    }

    /// Brings the bundles that the goods id buys: 0, else the reason.
    int take(Player& player, int32_t goodsId) {
        std::vector<const Bundle*> bought;
        for (const Bundle& bundle : bundles())
            if (goodsId == COMBINED_OFFER ? boughtAt(player, bundle.goodsId) == 0 : bundle.goodsId == goodsId)
                bought.push_back(&bundle);
        if (bought.empty()) return goodsId == COMBINED_OFFER ? ERR_ALREADY_FETCHED : ERR_CONDITION_NOT_MET;
        if (goodsId != COMBINED_OFFER && boughtAt(player, goodsId) > 0) return ERR_ALREADY_FETCHED;
        const int64_t bonuses = std::min<int64_t>(bonusesLeft(player), std::ssize(bought));
        std::vector<config::Item> items;
        for (const Bundle* bundle : bought) items.insert(items.end(), bundle->items.begin(), bundle->items.end());
        for (int64_t n = 0; n < bonuses; ++n) items.push_back(BONUS);
        if (!domain<Bag>().add(player, items)) return ERR_BAG_POS_NOT_ENOUGH;
        for (const Bundle* bundle : bought) boughtAt(player, bundle->goodsId) = server().calendar().now();
        bonusesGiven(player) += bonuses;
        return 0;
    }
};
DEVSERVER_DOMAIN(JuhuasuanSales);

}  // namespace devserver
