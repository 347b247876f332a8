#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "features/bosses/server/PlacedBosses.h"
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
    void init() override {
        on(&FieldBosses::info);
        for (const auto& row : gameconfig::bossInfo()) add(row.bossId());
        for (const auto& row : gameconfig::zuanShiBoss()) add(row.bossId());
        for (const auto& row : gameconfig::jieri_boss()) add(row.boss_id());
        domain<Monsters>().killed.connect(*this, [this](Player&, MapCopy& copy, const moxproto::p_map_monster& boss) {
            bosses_.died(copy.mapId, boss.typeid_(), now());
        });
        domain<Maps>().opened.connect(*this, [this](MapCopy& copy) { bosses_.placedAgain(copy.mapId, now()); });
    }

    void add(int64_t typeId) {
        if (const auto monster = gameconfig::monsterVO().find(typeId))
            bosses_.add(monster->findMapName(), typeId, now());
    }

    void info(Player& player, const moxproto::m_dabao_fb_info_tos&) {
        moxproto::m_dabao_fb_info_toc reply;
        for (const auto& one : bosses_.all()) {
            auto& record = *reply.add_boss_info();
            record.set_typeid_(one.typeId);
            record.set_state(one.standsAt(now()) ? REFRESHED : NOT_REFRESHED);
            if (!one.standsAt(now())) record.set_time(one.bornAt);
        }
        player.send(reply);
    }

    PlacedBosses bosses_;
};

}  // namespace

DEVSERVER_DOMAIN(FieldBosses);

}  // namespace devserver
