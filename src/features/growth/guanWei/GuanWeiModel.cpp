/*
 * Keeps the latest rank and seal records and works out from the tables whether the next step of
 * either is within reach. The setters store before they emit, so a listener already reads the new
 * record.
 */
#include "features/growth/guanWei/GuanWeiModel.h"

void GuanWeiModel::setGuanWeiInfo(const RankRecord& record) {
    guanWeiInfo_ = record;
    guanWeiInfo_update.emit();
}

void GuanWeiModel::setGuanXiInfo(const SealRecord& record) {
    guanXiInfo_ = record;
    guanXiInfo_update.emit();
}

bool GuanWeiModel::isGuanWeiNotice() const {
    if (!guanWeiInfo_) return false;
    const int64_t level = guanWeiInfo_->level();
    if (level >= rankCount()) return false;
    // At level 3 this reads row 4, and renown equal to its requirement is enough.
    const auto next = gameconfig::cfg_guanwei().find(level + 1);
    return next && next->mingwang() <= guanWeiInfo_->mingwang();
}

bool GuanWeiModel::isGuanXiNotice() const {
    // The rank comes from one record and the merit from the other, so there is no dot until both
    // are here.
    if (!guanWeiInfo_ || !guanXiInfo_) return false;
    const int64_t level = guanXiInfo_->level();
    if (level >= sealCount()) return false;
    const auto next = gameconfig::cfg_guanxi().find(level + 1);
    return next && next->guanwei_lv() <= guanWeiInfo_->level() && next->gongxun() <= guanXiInfo_->gongxun();
}

int64_t GuanWeiModel::rankCount() {
    // Serves as the highest level, which holds as long as the rows are numbered from 1 without
    // gaps.
    return gameconfig::cfg_guanwei().allcount();
}

int64_t GuanWeiModel::sealCount() {
    return gameconfig::cfg_guanxi().allcount();
}
