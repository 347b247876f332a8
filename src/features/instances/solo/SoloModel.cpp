/*
 * Answers which maps count as single-player, which of them give a clear reward and where it is
 * claimed, and turns an instance row into display data. The map tests narrow step by step:
 * isSoloMap, then hasClearReward, then hasClaimButtons, so an exclusion in one holds for those
 * after it.
 */
#include "features/instances/solo/SoloModel.h"

#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "config/MissionConstant.h"
#include "game/role/MultipleReward.h"
#include "game/util/Names.h"
#include "tables/itemVO.h"

namespace SoloModel {
namespace {

using namespace gameconfig::CopyType;

/// The material instances that open by server day and grade are cleared and rewarded as the others of their window
/// (the reward and its multiple are in their rows), so they show the same side panel.
bool isClaimType(int64_t copyType) {
    return isOneOf(copyType, {DAILY, PERSONAL_BOSS, MATERIAL, SOLO_WITH_CLAIM, GATED_MATERIAL});
}

}  // namespace

std::string Multiple::caption() const {
    return fmt::format("{}倍领取", times);
}

bool isSoloMap(int64_t mapId) {
    const int64_t copyType = DungeonModel::copyTypeOf(mapId);
    // Plain SOLO maps pass here but not isClaimType, so their reward is claimed in the
    // confirmation window.
    return mapId != MissionConstant::NEW_FB_ID && (copyType == SOLO || isClaimType(copyType));
}

bool hasClearReward(int64_t mapId) {
    return isSoloMap(mapId) && mapId != MYSTERY_LAND_MAP_ID && !gameconfig::svipmap2().contains(mapId);
}

bool hasClaimButtons(int64_t mapId) {
    return hasClearReward(mapId) && isClaimType(DungeonModel::copyTypeOf(mapId));
}

bool isComplete(const InstanceRun& run) {
    // A run with no monsters counts as complete once it has a map id, since all_of is true for an
    // empty list.
    return run.mapId != 0 && std::ranges::all_of(run.monsters, &MonsterProgress::isMet);
}

bool isRewardWaiting(const InstanceRun& run) {
    return hasClearReward(run.mapId) && isComplete(run) && !run.isRewarded;
}

Multiple multipleOf(const DungeonModel::Instance& instance) {
    const auto cell = MultipleReward::isCelebration() ? instance.jieri_muti_gold() : instance.muti_gold();
    if (cell.empty()) return {};
    // A cell of [3, 50] offers 3 times for 50 gold, [3] offers 3 times for 0, and an empty cell
    // makes no offer.
    return {static_cast<int>(cell[0]), cell.size() > 1 ? cell[1] : 0};
}

ClearReward rewardOf(const DungeonModel::Instance& instance) {
    ClearReward reward{.expLine = fmt::format("经验 x {}", instance.award_exp())};
    const auto typeIds = instance.award_item();
    if (const auto item = gameconfig::itemVO().find(typeIds.empty() ? 0 : typeIds.front())) {
        reward.itemLine = fmt::format("{} x {}", item->name(), instance.award_itemNum());
        // The icon carries a count of 1; the real number stands in itemLine.
        reward.item = {typeIds.front(), 1, true};
        reward.color = ui::goodsColor(GameUtil::getIndexByItemColor(item->color()));
    }
    return reward;
}

}  // namespace SoloModel
