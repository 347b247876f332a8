/*
 * Sorts the records newest first, equal times in the order they came, and picks the player's own
 * from the sorted list.
 */
#include "features/serverEvents/fishing/FishingModel.h"

#include <algorithm>

void FishingModel::setHistory(std::vector<Catch> logs, const std::string& myName) {
    std::ranges::stable_sort(logs, std::greater{}, &Catch::mtime);
    all_ = std::move(logs);
    mine_.clear();
    std::ranges::copy_if(all_, std::back_inserter(mine_),
                         [&myName](const Catch& each) { return each.role_name == myName; });
    historyCame.emit();
}
