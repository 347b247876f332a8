/*
 * Answers lookups among the pending trade requests, names the partner, and clears both sides' lock
 * and confirm flags together.
 */
#include "features/inventory/deal/DealModel.h"

#include "base/Containers.h"

std::string DealInfo::partnerName() const {
    if (!src_role_name.empty()) return src_role_name;
    return target_role_name.empty() ? "名字" : target_role_name;
}

const DealInfo* DealModel::getInfoByRoleId(int64_t roleId) const {
    return findIn(pending_, roleId);
}

void DealModel::initFlag() {
    locked_ = {};
    confirmed_ = {};
}
