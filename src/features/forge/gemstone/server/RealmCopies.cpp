#include "devserver/domains/Bag.h"
#include "devserver/domains/Instances.h"
#include "features/mail/server/RewardLetters.h"
#include "tables/realmCopy.h"

namespace devserver {
namespace {

/// The realm-token instances' rule: the boss must fall within this time.
constexpr int64_t REALM_SECONDS = 30;

std::optional<gameconfig::realmCopyRow> realmOf(int64_t mapId) {
    for (const auto row : gameconfig::realmCopy())
        if (row.mapId() == mapId) return row;
    return std::nullopt;
}

/// The realm-token instances: alone against the boss that the map places, within thirty seconds; the kill pays the
/// row's token into the bag, once a run. A run lost to the clock sends the role back, as every instance's does.
class RealmCopies : public Domain {
    void init() override {
        domain<Instances>().addKind({
            .covers = [](int64_t mapId) { return realmOf(mapId).has_value(); },
            .plan = [](Player&, InstanceRun& run) { run.seconds = REALM_SECONDS; },
            .ended =
                [this](Player& player, InstanceRun& run) {
                    if (run.state != InstanceRun::Won || run.rewarded) return;
                    run.rewarded = true;
                    // A full bag keeps nothing from the player: the token comes by mail.
                    domain<Letters>().giveOrSend(player, {{realmOf(run.mapId)->reward(), 1}},
                                                 rewardLetters::REALM_COPY);
                },
        });
    }
};

}  // namespace

DEVSERVER_DOMAIN(RealmCopies);

}  // namespace devserver
