/*
 * Decides which of the bag's equipment is offered for recycling and adds up what it yields. The
 * offer is computed anew on each call: the bag is filtered, each piece is checked, and each
 * category is then cut to the count stored from the server's replies. The yield is summed from the
 * recycle table piece by piece, and the super-VIP bonus is kept apart for the caller to add.
 */
#include "features/inventory/recycle/RecycleModel.h"

#include "base/Containers.h"
#include "base/Log.h"
#include "config/derived/Recharge.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Equipment.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/equipRecycle.h"

namespace {

bool qualifies(const GoodsModel& goods) {
    const auto row = gameconfig::equipRecycle().at(goods.typeId());
    const GoodsRecord& record = goods.p_goods();
    // This comes before the special category on purpose of order: a tipin_level bars a piece there
    // too, while the checks further down do not apply to that category.
    if (record.tipin_level != 0) return false;
    if (row.recycle_id() == RecycleModel::SPECIAL_RECYCLE_ID) return true;
    // The comparison is strict: with a recycle_open_day of 3 the piece is offered once the day
    // count reads 4. isMerge lifts the wait.
    const bool open = gameGlobal().isMerge || GameUtil::getFewDaysAfterOpenSever() > row.recycle_open_day();
    return open && !GameUtil::isHaveBestEquip(goods) && record.baoshi_list.empty() &&
           record.alchemist_prop_list.empty();
}

}  // namespace

void RecycleModel::setRecyleNum(Counts left) {
    // Must run before the move below. After {1: 50, 2: 50}, a reply of {1: 20} leaves 2 at 50 in
    // left_, while lastCounts_ then names only 1.
    for (const auto& [recycleId, count] : left) left_[recycleId] = count;
    lastCounts_ = std::move(left);
}

GoodsList RecycleModel::getAllBagRecycle() {
    return BagModel::getInstance().getAllBagGoods(
        [](const GoodsModel& goods) { return goods.isInEquipRecycle() && goods.p_goods().shenhua_level == 0; });
}

GoodsList RecycleModel::getRecycleList() const {
    const bool unlimited = dataGlobal().month_vip_lv >= UNLIMITED_MONTH_CARD;
    Counts listed;
    GoodsList offered;
    for (const GoodsPtr& goods : getAllBagRecycle()) {
        const int64_t recycleId = recycleIdOf(*goods);
        // Checking qualifies first keeps a rejected piece from using up allowance. The count
        // compared is that of the pieces before this one: with 2 left, 0 and 1 pass and 2 fails,
        // so bag order decides which are offered.
        if (qualifies(*goods) && (unlimited || listed[recycleId]++ < valueOr(left_, recycleId)))
            offered.push_back(goods);
    }
    return offered;
}

bool RecycleModel::isRecycleMaterial(const std::set<int64_t>& typeIds) {
    return std::ranges::any_of(typeIds, [](int64_t typeId) { return gameconfig::equipRecycle().contains(typeId); });
}

int64_t RecycleModel::recycleIdOf(const GoodsModel& goods) {
    const auto row = gameconfig::equipRecycle().find(goods.typeId());
    return row ? row->recycle_id() : 0;
}

int64_t RecycleModel::stoneBonusRate() {
    const auto* row = gameconfig::superVipVOByLevel().find(myRole().super_vip_level());
    return row ? std::max<int64_t>(row->add_recycle(), 0) : 0;
}

int64_t RecycleModel::stoneBonus(int64_t stones) {
    constexpr int64_t WHOLE = 10000;
    // Multiplying first keeps the fraction until the division drops it: 30 stones at a rate of
    // 1800 give 54000 / 10000 = 5.
    return stones > 0 ? stones * stoneBonusRate() / WHOLE : 0;
}

void RecycleYield::add(int64_t typeId) {
    const auto row = gameconfig::equipRecycle().find(typeId);
    // An unknown type is logged and adds nothing; the other pieces of the batch still count.
    if (!row) return gprint("item type {} cannot be recycled", typeId);
    stones += row->strong();
    diamonds += row->gold();
    for (const config::Item& item : row->reward()) {
        auto found = std::ranges::find(items, item.typeid_, &std::pair<int64_t, int64_t>::first);
        if (found == items.end()) {
            items.emplace_back(item.typeid_, item.num);
        } else {
            found->second += item.num;
        }
    }
}
