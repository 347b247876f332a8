#pragma once

#include "config/Index.h"
#include "tables/dabaoFbVO.h"
#include "tables/everyDayFBInfo.h"
#include "tables/everyDayFBVO.h"
#include "tables/rune_tower.h"
#include "tables/svip_map2.h"
#include "tables/xinghunFB_monster.h"

/// The counted instances, the treasure and idle maps and the rune tower.
namespace gameconfig {

/// The values of `copyType` in everyDayFBVO.
namespace CopyType {
inline constexpr int64_t DAILY = 1;
inline constexpr int64_t GOD_STONE = 3;
inline constexpr int64_t PERSONAL_BOSS = 5;
inline constexpr int64_t SOLO = 6;
inline constexpr int64_t MATERIAL = 7;
inline constexpr int64_t INGOT = 8;
inline constexpr int64_t SOLO_WITH_CLAIM = 9;
inline constexpr int64_t GATED_MATERIAL = 10;  ///< opens by server day and rebirth grade
inline constexpr int64_t PREMIUM_MOUNT = 12;
inline constexpr int64_t STAR_SOUL = 15;
inline constexpr int64_t WAVES = 20;
}  // namespace CopyType

/// By `mapId`.
const config::Index<int64_t, everyDayFBVORow>& allEveryDayFBVO();
/// The daily advancement instances.
const std::vector<everyDayFBVORow>& everyDayFBVO2();
/// The god-stone instances.
const std::vector<everyDayFBVORow>& godStoneFBVO();
/// The personal bosses, hidden ones included, in ascending `mapId`.
const std::vector<everyDayFBVORow>& personalFBVO();
/// The instances of the material panel.
const std::vector<everyDayFBVORow>& cailiaoFBVO();
/// In ascending `mapid`.
const std::vector<everyDayFBInfoRow>& everyDayFBInfo2();
/// By `map`, the rows of that star-soul stage.
const config::Groups<int64_t, xinghunFB_monsterRow>& xinghunFB_monsterByMap();

/// By `mapId`.
const config::Index<int64_t, dabaoFbVORow>& dabaoFbVO2();
/// By `npcActionType`, the listed maps in ascending `mapId`.
const config::Groups<int64_t, dabaoFbVORow>& dabaoFbVO3();
/// By `map_id`.
const config::Index<int64_t, svip_map2Row>& svipmap2();

/// By `type`, then `towerlevel`.
const config::NestedIndex<int64_t, int64_t, rune_towerRow>& rune_tower2();
/// By skill id, the tower level that activates it.
const config::Index<int64_t, rune_towerRow>& runeBySkill();

}  // namespace gameconfig
