#include "devserver/domains/Payments.h"
#include "features/events/celebration/server/CelebrationTiers.h"

namespace devserver {
namespace {

/// The cumulative recharge's tiers: the diamonds recharged in the week that each needs, and its rewards.
std::vector<CelebrationTiers::Tier> rechargeTiers(Player&) {
    return {
        {1, 30000, {{22700101, 2, true}}},
        {2, 150000, {{22700101, 5, true}, {22700102, 1, true}}},
        {3, 490000, {{22700102, 3, true}, {32700001, 1, true}}},
    };
}

}  // namespace

const CelebrationTiers& celebrationRecharge() {
    static const CelebrationTiers tab({6, "celebration.recharge", "gold", Payments::RECHARGED_GOLD, rechargeTiers});
    return tab;
}

}  // namespace devserver
