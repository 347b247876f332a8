/*
 * Works out the repair price of one piece in whole numbers, rounding up after the share of the
 * price and again after the discount.
 */
#include "features/inventory/maintain/RepairCost.h"

#include "base/Log.h"
#include "runtime/state/DataGlobal.h"
#include "tables/vip.h"

namespace {

/// The month card's row of `vip`; its discount is in ten-thousandths.
constexpr int64_t MONTH_CARD = 2850001;
constexpr int64_t WHOLE = 10000;

// Rounds up for a dividend of 0 or more and a divisor above 0: 7 by 2 gives 8 / 2 = 4.
int64_t ceilDiv(int64_t dividend, int64_t divisor) {
    return (dividend + divisor - 1) / divisor;
}

}  // namespace

int64_t RepairCost::of(const GoodsModel& goods) {
    const GoodsRecord& record = goods.p_goods();
    // Also keeps the division below from dividing by 0.
    if (record.endurance <= 0) {
        logWarning("goods {} of type {} have no durability to repair", record.id, record.typeid_);
        return 0;
    }
    // Kept between 0 and the maximum, so a current value above the maximum costs nothing.
    const int64_t lost =
        std::clamp<int64_t>(record.endurance - record.current_endurance.value_or(0), 0, record.endurance);
    const int64_t cost = ceilDiv(lost * std::max<int64_t>(goods.itemConfig().sellPrice(), 0), record.endurance);
    if (cost <= 0 || !dataGlobal().month_vip) return cost;
    const auto card = gameconfig::vip().find(MONTH_CARD);
    // A missing row means no discount, and the limits keep the price from rising or falling below
    // 0.
    const int64_t discount = std::clamp<int64_t>(card ? card->fix_equip_discount() : 0, 0, WHOLE);
    return ceilDiv((WHOLE - discount) * cost, WHOLE);
}
