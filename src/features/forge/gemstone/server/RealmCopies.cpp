#include "devserver/domains/Bag.h"
#include "devserver/domains/Instances.h"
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
                    domain<Bag>().add(player, realmOf(run.mapId)->reward());
                },
        });
    }
};

}  // namespace

DEVSERVER_DOMAIN(RealmCopies);

}  // namespace devserver
