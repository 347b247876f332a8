#pragma once

#include "config/Index.h"
#include "tables/competition.h"
#include "tables/consume_activity.h"
#include "tables/everyRecharge.h"
#include "tables/free_vip.h"
#include "tables/hongbao_dabao.h"
#include "tables/payRebate.h"
#include "tables/rebate_days.h"
#include "tables/superVipVO.h"
#include "tables/vip_level_reward.h"

/// Recharge rewards and the VIP lines.
namespace gameconfig {

/// The channel's gifts by `openday`, then `recharge`; the first of a pair wins.
const config::NestedIndex<int64_t, int64_t, everyRechargeRow>& everyRecharge_info();
/// The same by `week`, then `recharge`.
const config::NestedIndex<int64_t, int64_t, everyRechargeRow>& everyRecharge_week_info();
/// Their recharge amounts, each once, ascending.
const std::vector<int64_t>& everyRecharge_title();
/// By `payType`, then `payId`.
const config::NestedIndex<int64_t, int64_t, payRebateRow>& payRebate2();
/// Sorted by `numberid`.
const std::vector<rebate_daysRow>& rebate_days2();
/// By `week`, then `id`.
const config::NestedIndex<int64_t, int64_t, consume_activityRow>& consume_activityByWeek();
/// The red-envelope instances.
const std::set<int64_t>& hongbao_dabao_map();
/// By `type`, sorted by `serialno`. The channel's rows replace the default ones type by type.
const config::Groups<int64_t, competitionRow>& competitionByType();

const config::Index<int64_t, free_vipRow>& free_vipByLevel();
const int64_t& maxFreeVipLevel();
/// By `level`, each list in table order.
const config::Groups<int64_t, vip_level_rewardRow>& vip_level_reward2();
/// By `role_level`.
const config::Index<int64_t, vip_level_rewardRow>& vip_level_reward3();
/// The channel's rows by `vipLevel`.
const config::Index<int64_t, superVipVORow>& superVipVOByLevel();
/// How many rows the channel has, those of a repeated level included.
const int64_t& superVipCount();

}  // namespace gameconfig
