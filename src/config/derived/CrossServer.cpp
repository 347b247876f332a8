/*
 * Builds the lookups for cross-server maps, ranks, rewards and blessings. The two guild reward
 * lists are one table split by rank type, and the two blessing tables walk the same rows but cover
 * different numbers of materials.
 */
#include "config/derived/CrossServer.h"

#include "config/Builders.h"

namespace gameconfig {

namespace {

constexpr int64_t ZONE_RANK = 1;
constexpr int64_t LADDER_RANK = 2;
constexpr int OFFERED_MATERIALS = 3;

// Sorts by id first and then keeps one `rank_type`, so each list comes out in key order.
std::vector<cross_familylol_rankrewardRow> guildRankRewards(int64_t rankType) {
    return rowsWhere(sortedBy(cross_familylol_rankreward(), &cross_familylol_rankrewardRow::id),
                     [&](auto row) { return row.rank_type() == rankType; });
}

}  // namespace

DERIVED_TABLE(cfg_cross_shenlong_map2) {
    return indexBy(cfg_cross_shenlong_map(), &cfg_cross_shenlong_mapRow::map_id);
}

DERIVED_TABLE(crossEtcTime) {
    return {};
}

DERIVED_TABLE(crossEtcType) {
    return {};
}

DERIVED_TABLE(corssfamilylolreward1) {
    return guildRankRewards(ZONE_RANK);
}

DERIVED_TABLE(corssfamilylolreward2) {
    return guildRankRewards(LADDER_RANK);
}

DERIVED_TABLE(cross_rankmatch_danByLevel) {
    return indexBy(cross_rankmatch_dan(), &cross_rankmatch_danRow::dan, &cross_rankmatch_danRow::dan_level);
}

DERIVED_TABLE(cross_rankmatch_rewardByType) {
    return indexBy(cross_rankmatch_reward(), &cross_rankmatch_rewardRow::type, &cross_rankmatch_rewardRow::dan);
}

DERIVED_TABLE(cross_yabiao_reward2) {
    return groupBy(sortedBy(cross_yabiao_reward(), &cross_yabiao_rewardRow::id), &cross_yabiao_rewardRow::rank_key);
}

DERIVED_TABLE(cross_devil_deal2) {
    config::Index<int64_t, cross_devil_dealRow> deals;
    for (auto deal : cross_devil_deal()) {
        // Material columns are numbered from 1. Stopping at 3 means that an item which is only
        // ever a fourth material has no entry here, though it has a rate in `cross_devil_deal3`;
        // finding a rate does not prove that a blessing can be found.
        for (int n = 1; n <= OFFERED_MATERIALS; ++n) deals.put(deal.type_id(n), deal);
    }
    return deals;
}

DERIVED_TABLE(cross_devil_deal3) {
    config::Index<int64_t, DealRate> rates;
    for (auto deal : cross_devil_deal()) {
        // Column n of `type_id` is paired with column n of `succ_rate`: the second material gets
        // the second rate. Both must keep the same column order.
        for (int n = 1; n <= deal.type_idColumns; ++n) rates.put(deal.type_id(n), {.succ_rate = deal.succ_rate(n)});
    }
    return rates;
}

}  // namespace gameconfig
