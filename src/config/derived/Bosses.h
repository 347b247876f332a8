#pragma once

#include "config/Index.h"
#include "tables/all_boss_info.h"
#include "tables/bossInfo.h"
#include "tables/bossScoreExchange.h"
#include "tables/chuangshiboss_monster.h"
#include "tables/chuangshiboss_type.h"
#include "tables/hallOfFameVO.h"
#include "tables/worldBoss.h"
#include "tables/zhuansheng_boss.h"

/// The boss zones, the lists of the boss hall and the hall of fame.
namespace gameconfig {

/// One floor of a boss zone.
struct BossMap {
    int64_t map_id = 0;
    int64_t skip = 0;  ///< the entrance NPC of the zone; 0 where one teleports in

    bool operator==(const BossMap&) const = default;
};

/// By map id, the zone that the map is a floor of.
const config::Index<int64_t, all_boss_infoRow>& all_boss_info2();
/// By map id, the number of floors of its zone.
const config::Index<int64_t, int64_t>& all_boss_info3();
/// By zone id, its floors from the first up.
const config::Groups<int64_t, BossMap>& all_boss_info4();

/// By `bossId`.
const config::Index<int64_t, bossInfoRow>& bossInfo2();
/// By `map_id`.
const config::Index<int64_t, worldBossRow>& worldBossByMapId();
/// By `map`; the keys are exactly the rebirth-boss maps.
const config::Index<int64_t, zhuansheng_bossRow>& zhuansheng_bossByMap();
/// By place on the ladder.
const config::Index<int64_t, hallOfFameVORow>& hallOfFameVO2();
/// In ascending `roleLevel`.
const std::vector<bossScoreExchangeRow>& bossScoreExchange2();

/// By `kind`.
const config::Index<int64_t, chuangshiboss_typeRow>& chuangshiboss_type2();
/// By `kind_type`, the kinds in key order.
const config::Groups<int64_t, chuangshiboss_typeRow>& chuangshiboss_type3();
/// By `chuangshiboss_id`.
const config::Index<int64_t, chuangshiboss_monsterRow>& chuangshiboss_monster2();
/// By `kind`, its spawn points in key order.
const config::Groups<int64_t, chuangshiboss_monsterRow>& chuangshiboss_monster3();

}  // namespace gameconfig
