#include <algorithm>

#include "config/derived/Placements.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "proto/dabao_fb.pb.h"
#include "tables/bossInfo.h"
#include "tables/jieri_boss.h"
#include "tables/monsterVO.h"
#include "tables/zuanShiBoss.h"

namespace devserver {
namespace {

constexpr int NOT_REFRESHED = 1, REFRESHED = 2;

/// The field bosses of the boss hall, the diamond bosses and the festival bosses as they stand in the world: each is
/// its map's own monster, reported only where its map places it, up until it dies and again once its rebirth time
/// has passed or its map has been placed anew.
class FieldBosses : public Domain {
    struct Boss {
        int64_t typeId = 0;
        int64_t mapId = 0;
        int64_t bornAt = 0;
    };

    void init() override {
        on(&FieldBosses::info);
        for (const auto& row : gameconfig::bossInfo()) add(row.bossId());
        for (const auto& row : gameconfig::zuanShiBoss()) add(row.bossId());
        for (const auto& row : gameconfig::jieri_boss()) add(row.boss_id());
        domain<Monsters>().killed.connect(*this, [this](Player&, MapCopy& copy, const moxproto::p_map_monster& boss) {
            for (Boss& one : bosses_) {
                if (one.mapId == copy.mapId && one.typeId == boss.typeid_())
                    one.bornAt = now() + gameconfig::monsterVO().at(one.typeId).rebirthTime();
            }
        });
        domain<Maps>().opened.connect(*this, [this](MapCopy& copy) {
            for (Boss& one : bosses_) {
                if (one.mapId == copy.mapId) one.bornAt = std::min(one.bornAt, now());
            }
        });
    }

    void add(int64_t typeId) {
        const auto monster = gameconfig::monsterVO().find(typeId);
        if (!monster || std::ranges::find(bosses_, typeId, &Boss::typeId) != bosses_.end()) return;
        const int64_t mapId = monster->findMapName();
        if (!gameconfig::elementpos3().contains({gameconfig::PLACEMENT_MONSTER, mapId, typeId})) return;
        bosses_.push_back({.typeId = typeId, .mapId = mapId, .bornAt = now()});
    }

    void info(Player& player, const moxproto::m_dabao_fb_info_tos&) {
        moxproto::m_dabao_fb_info_toc reply;
        for (const Boss& one : bosses_) {
            auto& record = *reply.add_boss_info();
            record.set_typeid_(one.typeId);
            record.set_state(one.bornAt <= now() ? REFRESHED : NOT_REFRESHED);
            if (one.bornAt > now()) record.set_time(one.bornAt);
        }
        player.send(reply);
    }

    std::vector<Boss> bosses_;
};

}  // namespace

DEVSERVER_DOMAIN(FieldBosses);

}  // namespace devserver
