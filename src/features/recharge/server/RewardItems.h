#pragma once

#include <vector>

#include "config/CellValues.h"

namespace devserver {

/// Writes items into a repeated reward record of the recharge messages: item, count and bind flag.
template <class Records>
void addRewardItems(Records& records, const std::vector<config::Item>& items) {
    for (const auto& item : items) {
        auto& reward = *records.Add();
        reward.set_key(item.typeid_);
        reward.set_val(item.num);
        reward.set_val2(item.bind ? 1 : 0);
    }
}

}  // namespace devserver
