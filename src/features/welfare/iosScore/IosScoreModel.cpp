/*
 * Looks up the store rating's gifts by id and counts them; an unknown id gives nothing.
 */
#include "features/welfare/iosScore/IosScoreModel.h"

std::optional<gameconfig::iosScoreRewardRow> IosScoreModel::getIosScoreInfoById(int64_t id) {
    return gameconfig::iosScoreReward().find(id);
}

int64_t IosScoreModel::geIosScoreCount() {
    return static_cast<int64_t>(gameconfig::iosScoreReward().size());
}
