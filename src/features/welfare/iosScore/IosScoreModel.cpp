#include "features/welfare/iosScore/IosScoreModel.h"

std::optional<gameconfig::iosScoreRewardRow> IosScoreModel::getIosScoreInfoById(int64_t id) {
    return gameconfig::iosScoreReward().find(id);
}
