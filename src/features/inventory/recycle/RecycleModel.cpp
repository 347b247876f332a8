#include "features/inventory/recycle/RecycleModel.h"

#include "base/Containers.h"
#include "game/items/BagModel.h"
#include "game/util/Equipment.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/equipRecycle.h"

namespace {

bool qualifies(const GoodsModel& goods) {
    const auto row = gameconfig::equipRecycle().at(goods.typeId());
    const GoodsRecord& record = goods.p_goods();
    if (record.tipin_level != 0) return false;
    if (row.recycle_id() == RecycleModel::SPECIAL_RECYCLE_ID) return true;
    const bool open = gameGlobal().isMerge || GameUtil::getFewDaysAfterOpenSever() > row.recycle_open_day();
    return open && !GameUtil::isHaveBestEquip(goods) && record.baoshi_list.empty() &&
           record.alchemist_prop_list.empty();
}

}  // namespace

void RecycleModel::setRecyleNum(Counts left) {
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
