/*
 * Keeps the personal boss rows marked as listed, and their drops in a second list at the same
 * indices.
 */
#include "features/bosses/personalBoss/PersonalBossModel.h"

namespace {

constexpr int64_t LISTED = 1;

}  // namespace

PersonalBossModel::PersonalBossModel() {
    for (const auto& row : getPersonalFBVO()) {
        if (row.show() != LISTED) continue;
        personalConfigs_.push_back(row);
        itemReward_.push_back(row.dropShowId());
    }
}
