/*
 * Keeps the two privileges in one fixed table and derives each one's state from two player
 * counters: the gold recharged in all and a claim mark per privilege. The state itself is not
 * stored, so a recharge or a claim needs nothing but a fresh report. A claim request runs through
 * the same derivation before the bag is asked to give the reward.
 */
#include <string>
#include <vector>

#include "config/codes/ClaimStatus.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "features/recharge/server/RewardItems.h"
#include "proto/hongbao_tequan.pb.h"

namespace devserver {
namespace {

struct Privilege {
    int64_t id;
    const char* desc;
    std::vector<config::Item> items;
    int64_t money;  ///< recharged diamonds in all
};

const std::vector<Privilege>& privileges() {
    static const std::vector<Privilege> all{
        {1,
         "<font color='#ffe08a'>福运特权</font>：激活后领取福运红包，击杀首领额外掉落钻石。",
         {{22700101, 2, true}, {310010, 5, true}},
         150000},
        {2,
         "<font color='#ffe08a'>至尊福运</font>：激活后领取至尊红包，可前往福运使者处兑换珍宝。",
         {{22700107, 1, true}, {22700108, 3, true}, {21000107, 1, true}},
         500000},
    };
    return all;
}

/// The red-envelope privilege on the local server: a privilege is active once the diamonds recharged in all reach
/// it, and its reward is claimed once. Both messages are pushed on entering the world, the state after each
/// recharge and claim.
class HongbaoTequans : public Domain {
    void init() override {
        on(&HongbaoTequans::fetch);
        againOn({News::Recharge}, &HongbaoTequans::sendInfo);
    }

    void onEnterGame(Player& player) override {
        moxproto::m_hongbao_tequan_client_toc rows;
        for (const auto& privilege : privileges()) {
            auto& row = *rows.add_list();
            row.set_id(privilege.id);
            row.set_desc(privilege.desc);
            addRewardItems(*row.mutable_items(), privilege.items);
            row.set_money(privilege.money);
        }
        player.send(rows);
        sendInfo(player);
    }

    // Returns a reference into the player's counters, so the bag's one-time gift and the state
    // read the same mark; the id is part of the key and must stay the same for a claim to be
    // remembered.
    static int64_t& claimed(Player& player, int64_t id) {
        return player.counters["hongbaoTequan.claimed." + std::to_string(id)];
    }

    int stateOf(Player& player, const Privilege& privilege) {
        // The claim is tested first because the recharged sum still reaches the price afterwards;
        // in the other order a claimed privilege would look claimable again.
        if (claimed(player, privilege.id) > 0) return CLAIM_CLAIMED;
        // The price itself is enough: for 150000, a sum of 149999 is unmet and 150000 is
        // claimable.
        return player.counters[Payments::RECHARGED_GOLD] >= privilege.money ? CLAIM_CLAIMABLE : CLAIM_UNMET;
    }

    void sendInfo(Player& player) {
        moxproto::m_hongbao_tequan_info_toc info;
        // The states carry no id; they match the rows sent on entering by position, so both loops
        // must walk the same table in the same order.
        for (const auto& privilege : privileges()) info.add_list()->set_val(stateOf(player, privilege));
        info.set_pay(player.counters[Payments::RECHARGED_GOLD]);
        player.send(info);
    }

    void fetch(Player& player, const moxproto::m_hongbao_tequan_fetch_tos& request) {
        const auto privilege = std::ranges::find(privileges(), request.type(), &Privilege::id);
        // A type that is not in the table gives nothing, but the sender still gets the current
        // states back.
        if (privilege != privileges().end())
            domain<Bag>().giveOnce(player, claimed(player, privilege->id), privilege->items,
                                   stateOf(player, *privilege) == CLAIM_CLAIMABLE);
        sendInfo(player);
    }
};

}  // namespace

DEVSERVER_DOMAIN(HongbaoTequans);

}  // namespace devserver
