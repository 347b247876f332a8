#include <algorithm>
#include <vector>

#include "config/derived/Placements.h"
#include "devserver/domains/Monsters.h"
#include "features/bosses/server/PlacedBosses.h"
#include "proto/all_boss.pb.h"
#include "tables/all_boss_info.h"
#include "tables/elementpos.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

/// How many bosses stand on each map of the boss zones, by level, as the maps place them: a boss counts from its
/// map's placing until it dies, and again once its rebirth time has passed. A role entering the game hears the whole
/// list, and everybody hears each change of a map's count.
class BossCounts : public Domain {
    using Boss = PlacedBosses::Boss;

    void init() override {
        for (const auto& zone : gameconfig::all_boss_info()) {
            for (const int64_t mapId : zone.group_map()) {
                for (const auto& placement : gameconfig::elementpos()) {
                    if (placement.type() == gameconfig::PLACEMENT_MONSTER && placement.mapid() == mapId &&
                        gameconfig::monsterVO().contains(placement.id()))
                        bosses_.add(mapId, placement.id());
                }
            }
        }
        domain<Monsters>().killed.connect(*this, [this](Player&, MapCopy& copy, const moxproto::p_map_monster& dead) {
            if (const Boss* boss = bosses_.died(copy.mapId, dead.typeid_(), now())) tell(*boss);
        });
        bosses_.keepOnTheirMaps(domain<Monsters>());
    }

    bool needsTick() const override { return bosses_.returnsDue(now()); }

    void tick(double) override {
        bosses_.tellReturns(now(), [this](const Boss& boss) { tell(boss); });
    }

    static int levelOf(const Boss& boss) { return static_cast<int>(gameconfig::monsterVO().at(boss.typeId).level()); }

    /// The entry of the boss's map and level.
    moxproto::p_all_boss_info entryOf(const Boss& like) const {
        moxproto::p_all_boss_info entry;
        entry.set_map_id(like.mapId);
        entry.set_boss_level(levelOf(like));
        entry.set_grade(static_cast<int>(gameconfig::monsterVO().at(like.typeId).grade()));
        entry.set_boss_num(static_cast<int>(std::ranges::count_if(bosses_.all(), [&](const Boss& boss) {
            return boss.mapId == like.mapId && levelOf(boss) == levelOf(like) && boss.standsAt(now());
        })));
        return entry;
    }

    void tell(const Boss& boss) {
        moxproto::m_all_boss_update_toc update;
        *update.mutable_boss_info() = entryOf(boss);
        server().broadcast(update);
    }

    void onEnterGame(Player& player) override {
        moxproto::m_all_boss_info_toc list;
        const auto& all = bosses_.all();
        for (auto each = all.begin(); each != all.end(); ++each) {
            const bool first = std::none_of(all.begin(), each, [&](const Boss& before) {
                return before.mapId == each->mapId && levelOf(before) == levelOf(*each);
            });
            if (first) *list.add_all_boss_info() = entryOf(*each);
        }
        player.send(list);
    }

    PlacedBosses bosses_;
};

}  // namespace

DEVSERVER_DOMAIN(BossCounts);

}  // namespace devserver
