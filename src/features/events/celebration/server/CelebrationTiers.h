#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/CellValues.h"

namespace devserver {

class Player;
class Server;

/// A tab of the celebration whose tiers a count of the role's in the celebration's week reaches, each claimed once that
/// week: the cumulative recharge ("累计充值") by the diamonds recharged, the treasure-hunt gifts ("寻宝有礼") by the
/// draws of the treasure hunt, the consumption gifts ("消费有礼") by the unbound diamonds spent. The info and the claim
/// requests of every tab have one handler each (the advancement pack's and the notices' domains), which hand these
/// tabs' here.
class CelebrationTiers {
public:
    /// The celebration runs in weeks from the opening day.
    static constexpr int64_t WEEK_DAYS = 7;

    struct Tier {
        int64_t id;
        /// What the week's count must reach.
        int64_t need;
        std::vector<config::Item> rewards;
    };
    struct Kind {
        int32_t type;
        /// Where the week's counts are kept, and the name of the count.
        std::string key, count;
        /// The daily count whose news adds to it: a payments' (`Payments`), or the treasure hunt's draws.
        std::string paid;
        /// The role's tiers, in the tab's order.
        std::function<std::vector<Tier>(Player&)> tiers;
        /// Whether the tab's record gives the count as the diamonds consumed as well.
        bool showsConsumed = false;
    };

    explicit CelebrationTiers(Kind kind) : kind_(std::move(kind)) {}

    int32_t type() const { return kind_.type; }
    /// Counts what was paid since it last heard, for this week; on each news of it.
    void note(const Server& server, Player& player) const;
    /// Sends the tab's rows.
    void tell(const Server& server, Player& player) const;
    /// Claims a tier: 0, else the reason. The tab's rows follow either way.
    int claim(Server& server, Player& player, int64_t id) const;
    /// Whether a tier reached this week waits to be claimed.
    bool hasGift(const Server& server, Player& player) const;
    /// The tiers of the week that started at midnight `start` that the role reached and left unclaimed, counted
    /// claimed from now on.
    std::vector<Tier> takeUnclaimed(Player& player, int64_t start) const;

private:
    int64_t& count(Player& player, int64_t start) const;
    int64_t& claimed(Player& player, int64_t start, int64_t id) const;

    Kind kind_;
};

const CelebrationTiers& celebrationRecharge();
const CelebrationTiers& celebrationTreasureGifts();
const CelebrationTiers& celebrationConsumption();
/// All, in the order of their red dots.
inline std::vector<const CelebrationTiers*> celebrationTierTabs() {
    return {&celebrationRecharge(), &celebrationTreasureGifts(), &celebrationConsumption()};
}
/// The one of the tab type, or none.
inline const CelebrationTiers* celebrationTiersOf(int32_t type) {
    for (const CelebrationTiers* tab : celebrationTierTabs())
        if (tab->type() == type) return tab;
    return nullptr;
}

}  // namespace devserver
