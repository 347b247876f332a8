/*
 * Keeps the last state and the last draw result that the server sent, plus a lookup of the reward
 * table by cycle, floor and slot. The setters replace the stored message before they signal, so
 * listeners read the new one through the getters. The lookup is built at the first query and then
 * kept; the price and dot queries read through it.
 */
#include "features/events/lotteryTower/LotteryTowerModel.h"

#include "base/Containers.h"
#include "game/items/BagModel.h"
#include "tables/cfg_linglongtower_reward.h"

void LotteryTowerModel::setInfo(const moxproto::m_linglongtower_info_toc& info) {
    info_ = info;
    infoChanged.emit();
    notifyChanged();
}

void LotteryTowerModel::setDo(const moxproto::m_linglongtower_do_toc& result) {
    doInfo_ = result;
    doChanged.emit();
}

// The cache is mutable so that const queries can fill it. It is not rebuilt afterwards, so the
// references and pointers handed out by getConfig() and costOf() stay valid.
const LotteryTowerModel::Index& LotteryTowerModel::index() const {
    if (index_) return *index_;
    Index built;
    for (const auto row : gameconfig::cfg_linglongtower_reward()) {
        const TowerSlotEntry entry{.eventId = row.id(),
                                   .lun = row.lun(),
                                   .ceng = row.ceng(),
                                   .index = row.index(),
                                   .is_good = row.is_good(),
                                   .rewards = row.reward(),
                                   .costs = row.condition()};
        built.slots[entry.lun][entry.ceng][entry.index] = entry;
        // Of several priced slots on a floor, the last one's price holds.
        if (entry.costs) built.costs[{entry.lun, entry.ceng}] = entry;
        built.maxLun = std::max(built.maxLun, entry.lun);
    }
    return index_.emplace(std::move(built));
}

const LotteryTowerModel::Floors& LotteryTowerModel::getConfig(int64_t lun) const {
    static const Floors none;
    const auto& slots = index().slots;
    const auto found = slots.find(lun);
    return found == slots.end() ? none : found->second;
}

const TowerSlotEntry* LotteryTowerModel::costOf(int64_t lun, int64_t ceng) const {
    return findIn(index().costs, std::pair(lun, ceng));
}

int64_t LotteryTowerModel::getMaxLun() const {
    return index().maxLun;
}

bool LotteryTowerModel::isNotice() const {
    if (!info_) return false;
    if (info_->has_fetch_num() > 0) return true;
    // A finished tower stands on a cycle that has no price, so costOf() gives null and the keys
    // held no longer light the dot.
    const auto* cost = costOf(info_->cur_lun(), info_->cur_ceng());
    if (!cost || cost->costs.num <= 0) return false;
    return BagModel::getInstance().getAllGoodsBy410(cost->costs.typeid_) >= cost->costs.num;
}
