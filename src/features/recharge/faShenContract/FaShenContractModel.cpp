/*
 * Keeps the contract state last received and answers from it which contracts count as held and
 * what another one costs. Each new state replaces the old one whole and is then announced to the
 * listeners.
 */
#include "features/recharge/faShenContract/FaShenContractModel.h"

#include <algorithm>

#include "config/Builders.h"

// The table is sorted on the first call and kept, so later calls return the same rows.
const std::vector<FaShenContractModel::Row>& FaShenContractModel::getQiYueConfig() {
    if (rows_.empty()) rows_ = config::sortedBy(gameconfig::zhanshen_contract(), &Row::id);
    return rows_;
}

void FaShenContractModel::updataContractInfor(const moxproto::m_zhanshen_contract_info_toc& info) {
    contractInfor_ = info;
    contractChanged.emit();
}

bool FaShenContractModel::isQiYueHavenBuy(int64_t id) const {
    return id <= getMaxQiYueHavenBuy();
}

int64_t FaShenContractModel::getMaxQiYueHavenBuy() const {
    const auto& held = contractInfor_.id();
    return held.empty() ? 0 : std::max<int64_t>(0, *std::ranges::max_element(held));
}

std::optional<int64_t> FaShenContractModel::priceOf(int64_t id) {
    const auto& rows = getQiYueConfig();
    const auto row = std::ranges::find(rows, id, &Row::id);
    if (row == rows.end()) return std::nullopt;
    // With contract 1 held, contract 2 costs 588880 - 188880 = 400000. With none held the search
    // is for id 0, and if no row has it nothing is subtracted.
    const auto held = std::ranges::find(rows, getMaxQiYueHavenBuy(), &Row::id);
    return row->money() - (held == rows.end() ? 0 : held->money());
}
