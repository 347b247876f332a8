#include <cstdint>
#include <vector>

#include "devserver/core/Domain.h"
#include "devserver/core/Server.h"
#include "features/events/celebration/server/CelebrationTiers.h"

namespace devserver {
namespace {

/// Of the veteran, drawn this week: the first row claimed, the second reached.
constexpr int64_t VETERAN_DRAWS = 30;

/// The treasure-hunt gifts' rows, each claimed by the number of draws in the week that it asks for.
std::vector<CelebrationTiers::Tier> treasureTiers(Player&) {
    return {
        {10, 10, {{22700101, 1, true}}},
        {30, 30, {{22700101, 3, true}}},
        {50, 50, {{22700102, 2, true}}},
    };
}

}  // namespace

const CelebrationTiers& celebrationTreasureGifts() {
    static const CelebrationTiers tab({21, "celebration.hunts", "draws", HUNT_DRAWS, treasureTiers});
    return tab;
}

namespace {

class CelebrationTreasureGifts : public Domain {
    void onCreateVeteran(Player& player) override {
        const Calendar::Cycle week = server().calendar().cycle(CelebrationTiers::WEEK_DAYS);
        player.ofCycle("celebration.hunts.draws", week) = VETERAN_DRAWS;
        player.ofCycle("celebration.hunts.claimed.10", week) = 1;
    }
};

}  // namespace

DEVSERVER_DOMAIN(CelebrationTreasureGifts);

}  // namespace devserver
