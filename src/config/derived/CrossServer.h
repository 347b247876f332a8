#pragma once

#include "config/Index.h"
#include "tables/cfg_cross_shenlong_map.h"
#include "tables/crossEtc.h"
#include "tables/cross_devil_deal.h"
#include "tables/cross_familylol_rankreward.h"
#include "tables/cross_rankmatch_dan.h"
#include "tables/cross_rankmatch_reward.h"
#include "tables/cross_yabiao_reward.h"

/// The maps, ladders and rewards of cross-server play.
namespace gameconfig {

/// What one piece adds to the chance of a blessing.
struct DealRate {
    int64_t succ_rate = 0;  ///< in percentage points
};

/// By `map_id`.
const config::Index<int64_t, cfg_cross_shenlong_mapRow>& cfg_cross_shenlong_map2();

/// Reserved for grouping the calendar by time and by kind. The server keeps the schedule, so both are empty.
const config::Groups<int64_t, crossEtcRow>& crossEtcTime();
const config::Groups<int64_t, crossEtcRow>& crossEtcType();

/// The rewards for a guild's rank in its war zone, in key order.
const std::vector<cross_familylol_rankrewardRow>& corssfamilylolreward1();
/// The rewards for its place on the ladder, in key order.
const std::vector<cross_familylol_rankrewardRow>& corssfamilylolreward2();

/// By `dan`, then `dan_level`.
const config::NestedIndex<int64_t, int64_t, cross_rankmatch_danRow>& cross_rankmatch_danByLevel();
/// By `type`, then `dan`.
const config::NestedIndex<int64_t, int64_t, cross_rankmatch_rewardRow>& cross_rankmatch_rewardByType();

/// By the rank of the force, its bands in key order.
const config::Groups<int64_t, cross_yabiao_rewardRow>& cross_yabiao_reward2();

/// By item type id, the blessing that takes it. The fourth material of a blessing is never offered.
const config::Index<int64_t, cross_devil_dealRow>& cross_devil_deal2();
/// By item type id, for all four materials.
const config::Index<int64_t, DealRate>& cross_devil_deal3();

}  // namespace gameconfig
