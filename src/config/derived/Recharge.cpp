/*
 * Derives lookups for recharge gifts, rebates, contests and VIP levels from their tables. Daily
 * gifts, contests and super VIP rows are narrowed to the channel, the other tables are used whole.
 * The three daily gift lists share dailyRechargeGifts, so they agree on the rows.
 */
#include "config/derived/Recharge.h"

#include "config/Builders.h"

namespace gameconfig {

static std::vector<everyRechargeRow> dailyRechargeGifts() {
    return filterRowsByAgent(everyRecharge(), &everyRechargeRow::agent);
}

DERIVED_TABLE(everyRecharge_info) {
    return indexByFirst(dailyRechargeGifts(), &everyRechargeRow::openday, &everyRechargeRow::recharge);
}

DERIVED_TABLE(everyRecharge_week_info) {
    return indexByFirst(dailyRechargeGifts(), &everyRechargeRow::week, &everyRechargeRow::recharge);
}

DERIVED_TABLE(everyRecharge_title) {
    // The set both drops repeats and sorts: 100, 30, 100 becomes 30, 100.
    const auto amounts = setOf(dailyRechargeGifts(), &everyRechargeRow::recharge);
    return {amounts.begin(), amounts.end()};
}

DERIVED_TABLE(payRebate2) {
    return indexBy(payRebate(), &payRebateRow::payType, &payRebateRow::payId);
}

DERIVED_TABLE(rebate_days2) {
    return sortedBy(rebate_days(), &rebate_daysRow::numberid);
}

DERIVED_TABLE(consume_activityByWeek) {
    return indexBy(consume_activity(), &consume_activityRow::week, &consume_activityRow::id);
}

DERIVED_TABLE(hongbao_dabao_map) {
    return setOf(hongbao_dabao(), &hongbao_dabaoRow::fb_map_id);
}

DERIVED_TABLE(competitionByType) {
    auto contests = groupBy(sortedBy(competition(), &competitionRow::serialno), &competitionRow::type);
    // The filter runs on each type separately, so a channel with rows of its own for type 1 only
    // still gets the default rows of type 2.
    for (auto& [type, rows] : contests)
        rows = filterRowsByAgent(rows, &competitionRow::agent, competition().agentAtLoad());
    return contests;
}

DERIVED_TABLE(free_vipByLevel) {
    return indexBy(free_vip(), &free_vipRow::free_vip_level);
}

DERIVED_TABLE(maxFreeVipLevel) {
    // An empty table therefore gives 0.
    int64_t top = 0;
    for (auto row : free_vip()) top = std::max(top, row.free_vip_level());
    return top;
}

DERIVED_TABLE(vip_level_reward2) {
    return groupBy(vip_level_reward(), &vip_level_rewardRow::level);
}

DERIVED_TABLE(vip_level_reward3) {
    return indexBy(vip_level_reward(), &vip_level_rewardRow::role_level);
}

DERIVED_TABLE(superVipVOByLevel) {
    return indexBy(filterRowsByAgent(superVipVO(), &superVipVORow::agent), &superVipVORow::vipLevel);
}

// Counts rows, not levels: rows of levels 1, 2 and 2 give 3, while superVipVOByLevel holds two
// entries.
DERIVED_TABLE(superVipCount) {
    return std::ssize(filterRowsByAgent(superVipVO(), &superVipVORow::agent));
}

}  // namespace gameconfig
