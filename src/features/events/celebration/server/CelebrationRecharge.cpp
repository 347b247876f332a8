#include "features/events/celebration/server/CelebrationRecharge.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "devserver/core/ErrorCodes.h"
#include "devserver/core/RoundClaims.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "proto/festival_activity.pb.h"

namespace devserver::celebrationRecharge {
namespace {

constexpr int64_t CELEBRATION_RECHARGE_DAYS = 7;

struct Tier {
    int64_t id;
    int64_t gold;  ///< diamonds recharged during the week
    std::vector<config::Item> rewards;
};

const std::vector<Tier>& tiers() {
    static const std::vector<Tier> all{
        {1, 30000, {{22700101, 2, true}}},
        {2, 150000, {{22700101, 5, true}, {22700102, 1, true}}},
        {3, 490000, {{22700102, 3, true}, {32700001, 1, true}}},
    };
    return all;
}

RoundClaims week(Server& server) {
    return {server.calendar(), "celebration.recharge", CELEBRATION_RECHARGE_DAYS};
}
int64_t& recharged(Server& server, Player& player) {
    return week(server).count(player, "gold");
}
int64_t& claimed(Server& server, Player& player, int64_t id) {
    return week(server).count(player, fmt::format("claimed.{}", id));
}

}  // namespace

void note(Server& server, Player& player) {
    recharged(server, player) += Payments::paidSinceHeard(player, Payments::RECHARGED_GOLD, "celebration.recharge");
}

void tell(Server& server, Player& player) {
    moxproto::m_festival_activity_info_toc info;
    info.set_type(TYPE);
    info.set_time(server.calendar().cycle(CELEBRATION_RECHARGE_DAYS).left);
    for (const Tier& tier : tiers()) {
        info.add_ids(tier.id);
        info.add_status(RoundClaims::status(claimed(server, player, tier.id), recharged(server, player) >= tier.gold));
        info.add_progress(recharged(server, player));
        info.add_conditions(tier.gold);
        auto& rewards = *info.add_rewards();
        for (const auto& item : tier.rewards) {
            auto& reward = *rewards.add_list();
            reward.set_key(item.typeid_);
            reward.set_val(item.num);
            reward.set_val2(item.bind ? 1 : 0);
        }
    }
    player.send(info);
}

int claim(Server& server, Player& player, int64_t id) {
    const auto tier = std::ranges::find(tiers(), id, &Tier::id);
    const int code = tier == tiers().end()
                         ? ERR_CONDITION_NOT_MET
                         : server.domain<Bag>().giveOnce(player, claimed(server, player, tier->id), tier->rewards,
                                                         recharged(server, player) >= tier->gold);
    tell(server, player);
    return code;
}

bool hasGift(Server& server, Player& player) {
    return std::ranges::any_of(tiers(), [&](const Tier& tier) {
        return claimed(server, player, tier.id) == 0 && recharged(server, player) >= tier.gold;
    });
}

}  // namespace devserver::celebrationRecharge
