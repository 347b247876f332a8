#include <algorithm>
#include <vector>

#include "config/derived/Placements.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "proto/all_boss.pb.h"
#include "tables/all_boss_info.h"
#include "tables/elementpos.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

/// How many bosses stand on each map of the boss zones, by level, as the maps place them: a boss counts from its
/// map's placing until it dies, and again once its rebirth time has passed or its map has been placed anew. A role
/// entering the game hears the whole list, and everybody hears each change of a map's count.
class BossCounts : public Domain {
    struct Boss {
        int64_t mapId = 0;
        int64_t typeId = 0;
        int64_t bornAt = 0;
        bool toldBorn = true;
    };

    void init() override {
        for (const auto& zone : gameconfig::all_boss_info()) {
            for (const int64_t mapId : zone.group_map()) {
                for (const auto& placement : gameconfig::elementpos()) {
                    if (placement.type() == gameconfig::PLACEMENT_MONSTER && placement.mapid() == mapId &&
                        gameconfig::monsterVO().contains(placement.id()))
                        bosses_.push_back({.mapId = mapId, .typeId = placement.id(), .bornAt = now()});
                }
            }
        }
        domain<Monsters>().killed.connect(*this, [this](Player&, MapCopy& copy, const moxproto::p_map_monster& dead) {
            Boss* boss = standingOn(copy.mapId, dead.typeid_());
            if (!boss) return;
            boss->bornAt = now() + gameconfig::monsterVO().at(boss->typeId).rebirthTime();
            boss->toldBorn = false;
            tell(*boss);
        });
        domain<Maps>().opened.connect(*this, [this](MapCopy& copy) {
            for (Boss& boss : bosses_) {
                if (boss.mapId != copy.mapId || boss.bornAt <= now()) continue;
                boss.bornAt = now();
                boss.toldBorn = true;
                tell(boss);
            }
        });
    }

    Boss* standingOn(int64_t mapId, int64_t typeId) {
        const auto found = std::ranges::find_if(bosses_, [&](const Boss& boss) {
            return boss.mapId == mapId && boss.typeId == typeId && boss.bornAt <= now();
        });
        return found == bosses_.end() ? nullptr : &*found;
    }

    bool needsTick() const override {
        return std::ranges::any_of(bosses_, [this](const Boss& boss) { return comesBack(boss); });
    }

    void tick(double) override {
        for (Boss& boss : bosses_) {
            if (!comesBack(boss)) continue;
            boss.toldBorn = true;
            tell(boss);
        }
    }

    bool comesBack(const Boss& boss) const { return !boss.toldBorn && boss.bornAt <= now(); }

    static int levelOf(const Boss& boss) { return static_cast<int>(gameconfig::monsterVO().at(boss.typeId).level()); }

    /// The entry of the boss's map and level.
    moxproto::p_all_boss_info entryOf(const Boss& like) const {
        moxproto::p_all_boss_info entry;
        entry.set_map_id(like.mapId);
        entry.set_boss_level(levelOf(like));
        entry.set_grade(static_cast<int>(gameconfig::monsterVO().at(like.typeId).grade()));
        entry.set_boss_num(static_cast<int>(std::ranges::count_if(bosses_, [&](const Boss& boss) {
            return boss.mapId == like.mapId && levelOf(boss) == levelOf(like) && boss.bornAt <= now();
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
        for (size_t i = 0; i < bosses_.size(); ++i) {
            const Boss& boss = bosses_[i];
            const bool first = std::none_of(
                bosses_.begin(), bosses_.begin() + static_cast<std::ptrdiff_t>(i),
                [&](const Boss& before) { return before.mapId == boss.mapId && levelOf(before) == levelOf(boss); });
            if (first) *list.add_all_boss_info() = entryOf(boss);
        }
        player.send(list);
    }

    std::vector<Boss> bosses_;
};

}  // namespace

DEVSERVER_DOMAIN(BossCounts);

}  // namespace devserver
