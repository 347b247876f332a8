/*
 * Stores the two server messages of the privilege and signals only when the player's states change
 * hands.
 */
#include "features/recharge/hongbaoTequan/HongbaoTequanModel.h"

#include <algorithm>

#include "base/Containers.h"

// Replaces all descriptions, so a privilege missing from the new message is gone.
void HongbaoTequanModel::setTequanClient(const moxproto::m_hongbao_tequan_client_toc& rows) {
    rows_.clear();
    for (const auto& row : rows.list()) rows_[row.id()] = row;
}

const moxproto::p_hongbao_tequan* HongbaoTequanModel::getTequanClientById(int64_t id) const {
    return findIn(rows_, id);
}

void HongbaoTequanModel::setTequanInfo(const moxproto::m_hongbao_tequan_info_toc& info) {
    info_ = info;
    tequan_info_change.emit();
    icon_info_change.emit();
}

// Ids count from 1: privilege 2 reads list entry 1.
int32_t HongbaoTequanModel::stateOf(int64_t id) const {
    return id >= 1 && id <= info_.list_size() ? info_.list(static_cast<int>(id - 1)).val() : CLAIM_UNMET;
}

// Relies on CLAIM_CLAIMED being above the codes for unmet and claimable.
bool HongbaoTequanModel::isNotice() const {
    return std::ranges::any_of(info_.list(), [](const auto& state) { return state.val() < CLAIM_CLAIMED; });
}
