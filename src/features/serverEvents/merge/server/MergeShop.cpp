// The merge shop of the local server: the gifts of `mergeServerGiftVO`, each taken once a day, such as the king-city
// owner's daily piece of equipment and the random bosses' reward. The king city's gifts share one daily count.

#include <array>

#include "base/Text.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "proto/merge.pb.h"
#include "proto/merge_shop.pb.h"
#include "tables/mergeServerGiftVO.h"

namespace devserver {
namespace {

/// The groups of the king city's gifts, of which the owner takes one a day.
constexpr std::array KING_CITY_GROUPS{int64_t{3}, int64_t{13}};
constexpr const char* KING_CITY_COUNT = "kingCity";

class MergeShop : public Domain {
    void init() override {
        on(&MergeShop::sendLog);
        on(&MergeShop::take);
    }

    static bool isKingCity(const gameconfig::mergeServerGiftVORow& gift) {
        return std::ranges::find(KING_CITY_GROUPS, gift.activityType()) != KING_CITY_GROUPS.end();
    }

    static std::string countOf(int64_t giftId) { return "merge.shop." + text::number(giftId); }

    /// What the role has taken today.
    void sendLog(Player& player, const moxproto::m_merge_shop_info_tos&) {
        moxproto::m_merge_shop_info_toc log;
        for (const auto gift : gameconfig::mergeServerGiftVO())
            if (player.daily(countOf(gift.giftId())) > 0) log.add_buy_log()->set_gift_id(gift.giftId());
        player.send(log);
    }

    void take(Player& player, const moxproto::m_merge_shop_buy_tos& request) {
        moxproto::m_merge_shop_buy_toc reply;
        const auto refuse = [&](int code) {
            reply.set_err_code(code);
            player.send(reply);
        };
        const auto gift = gameconfig::mergeServerGiftVO().find(request.gift_id());
        if (!gift || !gift->isCanBuy()) return refuse(ERR_ACTIVITY_NOT_OPEN);
        const std::array byClass{config::Item{gift->goodsId1(), gift->num1(), true},
                                 config::Item{gift->goodsId2(), gift->num2(), true},
                                 config::Item{gift->goodsId3(), gift->num3(), true}};
        const int category = Roles::of(player).attr().category();
        const config::Item item = byClass[category >= 1 && category <= 3 ? category - 1 : 0];
        int64_t& taken = player.daily(isKingCity(*gift) ? KING_CITY_COUNT : countOf(gift->giftId()));
        if (const int code =
                domain<Bag>().giveOnce(player, taken, item ? std::vector{item} : std::vector<config::Item>{}))
            return refuse(code);
        if (isKingCity(*gift)) ++player.daily(countOf(gift->giftId()));
        reply.set_gift_id(gift->giftId());
        player.send(reply);
    }
};

}  // namespace

DEVSERVER_DOMAIN(MergeShop);

}  // namespace devserver
