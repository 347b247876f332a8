#pragma once

#include "config/Index.h"
#include "tables/mergeServerGiftVO.h"
#include "tables/openServerActivityDesc.h"
#include "tables/openServerActivityRule.h"
#include "tables/openServerGiftVO.h"
#include "tables/openServerPackageVO.h"
#include "tables/open_recycle_forever.h"
#include "tables/open_recycle_single.h"

/// The events of a new or newly merged server. The activity lists that follow the server day are in OpenServerLists.h.
namespace gameconfig {

/// The channel's texts by `type`, then `id`.
const config::NestedIndex<int64_t, int64_t, openServerActivityDescRow>& openServerActivityDesc2();
/// By `type`.
const config::Index<int64_t, openServerActivityRuleRow>& openServerActivityRule2();
/// By `giftType`, each list sorted by `id`.
const config::Groups<int64_t, openServerGiftVORow>& openServerGiftVO2();
/// Highest `order` first, without the row of opening times.
const std::vector<openServerPackageVORow>& openServerPackageVO2();

/// By `item_id`.
const config::Index<int64_t, open_recycle_singleRow>& open_recycle_single2();
/// By `item_id`.
const config::Index<int64_t, open_recycle_foreverRow>& open_recycle_forever2();
/// By `item_id`, the one-key category.
const config::Index<int64_t, int64_t>& open_recycle_forever3();

/// By `activityType`, each list in table order.
const config::Groups<int64_t, mergeServerGiftVORow>& mergeServerGiftVO_type();

}  // namespace gameconfig
