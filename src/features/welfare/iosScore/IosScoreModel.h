#pragma once

#include <optional>

#include "base/Singleton.h"
#include "tables/iosScoreReward.h"
#include "ui/model/BaseModel.h"

/// The store rating: its two gifts, and what the player has done in this run. The client cannot see a rating; it
/// offers the claim once the player has gone to the store through the panel, until the app ends.
class IosScoreModel : public BaseModel, public Singleton<IosScoreModel> {
public:
    static std::optional<gameconfig::iosScoreRewardRow> getIosScoreInfoById(int64_t id);
    static int64_t geIosScoreCount();

    bool wentToStore = false;
    bool claimed = false;
};
