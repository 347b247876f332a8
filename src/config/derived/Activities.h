#pragma once

#include "config/Index.h"
#include "tables/activity.h"
#include "tables/activityShow.h"
#include "tables/activityplay.h"
#include "tables/checkinVO.h"
#include "tables/welfare.h"

/// The activity calendar and the welfare hall.
namespace gameconfig {

/// By `actType`, without activities 1 to 3.
const config::Groups<int64_t, activityRow>& activitytable2();
const config::Index<int64_t, activityRow>& activityById();
/// Sorted by `sort_id`.
const std::vector<activityRow>& activitytable3();
/// The channel's tabs of the showcase, in order.
const std::vector<activityShowRow>& activityShowTabs();
/// The entries of the activity hall in the order of `sortIndex`. An entry is the rows of one `actName`, each a time
/// window; its first row says how it is shown.
const std::vector<std::vector<activityplayRow>>& activityplay2();

/// By `welfareType`, then `rewardID`.
const config::NestedIndex<int64_t, int64_t, welfareRow>& welfare2();
/// The check-in counts that earn a reward, ascending.
const std::vector<int64_t>& checkinIds();

}  // namespace gameconfig
