#include <algorithm>

#include "config/derived/Bosses.h"
#include "config/derived/Placements.h"
#include "devserver/domains/Monsters.h"
#include "proto/chuangshiboss.pb.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

constexpr int BOSS_UP = 1, BOSS_NOT_UP = 2;

/// A spawn point's boss stands on the world only where its map places that monster.
bool standsInTheWorld(const gameconfig::chuangshiboss_monsterRow& spawn) {
    return gameconfig::elementpos3().contains({gameconfig::PLACEMENT_MONSTER, spawn.map_id(), spawn.monster_type_id()});
}

/// The creation gods' and rare bosses' spawn points as they stand in the world: the bosses are their maps' own
/// monsters, placed on the spawn point's cell. This keeps when each last died and comes back, reports them all on
/// request and tells everybody in the game of each death and return.
class CreationGods : public Domain {
    struct Spawn {
        gameconfig::chuangshiboss_monsterRow row;
        int64_t bornAt = 0;
        int64_t diedAt = 0;
        bool toldBorn = true;
    };

    void init() override {
        on(&CreationGods::info);
        // Each stands until it is killed, at any time the clock reads, since a developer may move it back before the
        // server's start: a birth time of 0 is never later than the clock.
        for (const auto& row : gameconfig::chuangshiboss_monster()) {
            if (standsInTheWorld(row)) spawns_.push_back({.row = row});
        }
        domain<Monsters>().killed.connect(*this, [this](Player&, MapCopy& copy, const moxproto::p_map_monster& boss) {
            died(copy.mapId, boss.typeid_());
        });
        // Kept on its map as it stands, so that it comes back by its rebirth time only, whenever the map's copy opens.
        domain<Monsters>().keepPlacedWhere([this](int64_t mapId, int64_t typeId) {
            return std::ranges::any_of(spawns_, [&](const Spawn& spawn) {
                return spawn.row.map_id() == mapId && spawn.row.monster_type_id() == typeId;
            });
        });
    }

    bool needsTick() const override {
        return std::ranges::any_of(spawns_, [this](const Spawn& spawn) { return comesBack(spawn); });
    }

    void tick(double) override {
        for (Spawn& spawn : spawns_) {
            if (!comesBack(spawn)) continue;
            spawn.toldBorn = true;
            tell(spawn);
        }
    }

    bool comesBack(const Spawn& spawn) const { return !spawn.toldBorn && spawn.bornAt <= now(); }

    void died(int64_t mapId, int64_t typeId) {
        for (Spawn& spawn : spawns_) {
            if (spawn.row.map_id() != mapId || spawn.row.monster_type_id() != typeId) continue;
            spawn.diedAt = now();
            spawn.bornAt = now() + gameconfig::monsterVO().at(typeId).rebirthTime();
            spawn.toldBorn = false;
            tell(spawn);
        }
    }

    void tell(const Spawn& spawn) {
        moxproto::m_chuangshiboss_update_toc news;
        *news.mutable_item() = recordOf(spawn);
        server().broadcast(news);
    }

    moxproto::p_chuangshiboss recordOf(const Spawn& spawn) const {
        moxproto::p_chuangshiboss record;
        record.set_chuangshiboss_id(spawn.row.chuangshiboss_id());
        record.set_born_time(spawn.bornAt);
        record.set_state(spawn.bornAt <= now() ? BOSS_UP : BOSS_NOT_UP);
        record.set_map_id(spawn.row.map_id());
        record.mutable_pos()->set_tx(spawn.row.pos().x);
        record.mutable_pos()->set_ty(spawn.row.pos().y);
        record.set_type_id(spawn.row.monster_type_id());
        record.set_dead_time(spawn.diedAt);
        return record;
    }

    void info(Player& player, const moxproto::m_chuangshiboss_info_tos&) {
        moxproto::m_chuangshiboss_info_toc reply;
        for (const Spawn& spawn : spawns_) *reply.add_list() = recordOf(spawn);
        player.send(reply);
    }

    std::vector<Spawn> spawns_;
};

}  // namespace

DEVSERVER_DOMAIN(CreationGods);

}  // namespace devserver
