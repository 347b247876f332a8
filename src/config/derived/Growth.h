#pragma once

#include "config/Derived.h"
#include "config/Index.h"
#include "tables/cfg_hat.h"
#include "tables/cfg_shield.h"
#include "tables/children_skill_level.h"
#include "tables/jinjie_skill.h"
#include "tables/mount2.h"
#include "tables/qiege.h"
#include "tables/shenshou.h"
#include "tables/zhanshen_level.h"
#include "tables/zhanshen_shuxing.h"

/// The growth lines of the role and of its companions.
namespace gameconfig {

/// `type`, `propLevel` and `level` of a row of `mount2`.
using AdvancementStep = std::tuple<int64_t, int64_t, int64_t>;

/// By the item that the line wears at the stage.
const config::Index<int64_t, mount2Row>& mount2ById();
const config::Index<AdvancementStep, mount2Row>& mount22();
/// By `type`, the highest stage of the line.
const config::Index<int64_t, int64_t>& mountMaxLevel();
/// Every stage of every line, in table order.
const std::vector<mount2Row>& mount222();
/// By `skill_type`, each list in table order.
const config::Groups<int64_t, jinjie_skillRow>& jinjie_skill2();
/// By wear position, the `skill_type` of the line.
const config::Index<int64_t, int64_t>& getSkillTypeByLoadposition();

/// By tier, the stars in order.
const config::Groups<int64_t, qiegeRow>& qiegeByJie();
/// By tier, the stars in order; tier 0 holds the locked hat.
const config::Groups<int64_t, cfg_hatRow>& cfg_hatByJie();
/// By level, the stars in order.
const config::Groups<int64_t, cfg_shieldRow>& cfg_shieldByLevel();

/// By `level`, then `star`.
config::Shared<config::NestedIndex<int64_t, int64_t, zhanshen_levelRow>> zhanshen_level2();
/// By `monsterId`.
const config::Index<int64_t, zhanshen_shuxingRow>& zhanshen_shuxing2();
/// By `type`, then `level`.
const config::NestedIndex<int64_t, int64_t, shenshouRow>& shenshou2();
/// By `level`, the row of the last beast that has it.
const config::Index<int64_t, shenshouRow>& shenshouLv();

/// By `skill`.
const config::Index<int64_t, children_skill_levelRow>& childrenSkillBySkillID();
/// By the skill book.
const config::Index<int64_t, children_skill_levelRow>& childrenSkillByItemID();

}  // namespace gameconfig
