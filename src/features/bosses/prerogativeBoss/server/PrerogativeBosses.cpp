#include <algorithm>

#include "config/InstanceMaps.h"
#include "devserver/domains/Instances.h"
#include "devserver/domains/Roles.h"
#include "tables/yueka_boss.h"

namespace devserver {
namespace {

/// The row of the role's rebirth grade, else of the grade below, as the boss panel reads it.
std::optional<gameconfig::yueka_bossRow> prerogativeRowOf(int64_t grade) {
    if (auto row = gameconfig::yueka_boss().find(grade)) return row;
    return gameconfig::yueka_boss().find(grade - 1);
}

/// The prerogative boss: its map has no monster of its own; the boss of the role's rebirth grade and month card
/// comes to the row's cell, and its death wins the run.
class PrerogativeBosses : public Domain {
    void init() override {
        domain<Instances>().addKind({
            .covers = [](int64_t mapId) { return mapId == PREROGATIVE_BOSS_MAP_ID; },
            .plan =
                [](Player& player, InstanceRun& run) {
                    const auto& attr = Roles::of(player).attr();
                    const auto row = prerogativeRowOf(attr.grade());
                    if (!row || row->boss_id().empty()) return;
                    const std::vector<int64_t> bosses = row->boss_id();
                    const auto tier = std::clamp<size_t>(attr.month_vip_level(), 1, bosses.size());
                    const Cell cell{row->position().x, row->position().y};
                    run.waves = {{{.typeId = bosses[tier - 1], .count = 1, .around = cell}}};
                },
        });
    }
};

}  // namespace

DEVSERVER_DOMAIN(PrerogativeBosses);

}  // namespace devserver
