#pragma once

#include "features/instances/dungeon/DungeonModel.h"

/// The rules of the single-player instances, whose state is `DungeonModel::run`.
namespace SoloModel {

/// The offer to take a reward several times over.
struct Multiple {
    int times = 0;  ///< 0 or less: there is no offer
    int64_t needGold = 0;

    std::string caption() const;
    std::string guideText() const { return "点击" + caption(); }
};

struct ClearReward {
    std::string expLine;
    /// Empty, like `item`, when the item table lacks the item.
    std::string itemLine{};
    config::Item item{};
    Color color = ui::color::green;
};

bool isSoloMap(int64_t mapId);
bool hasClearReward(int64_t mapId);
/// Otherwise a clear reward is claimed in the confirmation window.
bool hasClaimButtons(int64_t mapId);
bool isComplete(const InstanceRun& run);
bool isRewardWaiting(const InstanceRun& run);

Multiple multipleOf(const DungeonModel::Instance& instance);
ClearReward rewardOf(const DungeonModel::Instance& instance);

}  // namespace SoloModel
