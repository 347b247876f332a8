#pragma once

#include "config/Index.h"
#include "config/codes/RoleConstants.h"
#include "tables/city_lingxiu_reward.h"
#include "tables/equipToken.h"
#include "tables/faction_boss.h"
#include "tables/faction_mission.h"
#include "tables/family.h"
#include "tables/familySkill.h"
#include "tables/familySkill2.h"
#include "tables/family_point.h"
#include "tables/mobai.h"

/// The guild, the continent leaders and the factions.
namespace gameconfig {

/// The channel's guild levels, lowest first.
const std::vector<familyRow>& familyLevels();
/// The older guild skills (`familySkill`) by `type`, then `level`. The table `familySkill2` holds the current ones.
const config::NestedIndex<int64_t, int64_t, familySkillRow>& familySkillByLevel();
/// The current guild skills by `type`, each list from level 0 up.
const config::Groups<int64_t, familySkill2Row>& familyNewSkill2();
/// The currency that a sacrifice kind's `id` (a column of `family_pay`) names: 1 bound diamonds, 2 diamonds, 3 and 4
/// ingots, 5 magic crystals.
MoneyType familyPayCurrency(int64_t id);
/// The milestones of the statue, first to last.
const std::vector<family_pointRow>& family_pointList();
/// By class, then token kind, then tier.
const config::Index<int64_t, config::NestedIndex<int64_t, int64_t, equipTokenRow>>& equipTokenByVocation();
/// By the token item.
const config::Index<int64_t, equipTokenRow>& equipTokenById();

/// By `kind`.
const config::Index<int64_t, mobaiRow>& mobai1();
/// By the statue NPC.
const config::Index<int64_t, city_lingxiu_rewardRow>& city_lingxiu_reward2();
/// By the map where the statue stands.
const config::Index<int64_t, city_lingxiu_rewardRow>& city_lingxiu_map();

/// By `map_id`.
const config::Index<int64_t, faction_bossRow>& faction_boss2();
/// By `id`.
const config::Index<int64_t, faction_missionRow>& faction_mission2();

}  // namespace gameconfig
