/*
 * Keeps what the server last told of the championship and passes changes on. Changes to the reward
 * flags all go through rewardsChanged(), which updates the red dots, and new map flags open the
 * map panel. Questions about map and camp are answered from the live game state at each call, so
 * nothing of them is stored.
 */
#include "features/crossEvents/championship/CrossConflictModel.h"

#include <algorithm>

#include "config/InstanceMaps.h"
#include "features/crossEvents/championship/CrossConflictEvents.h"
#include "features/crossServer/CrossHubTabs.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"

namespace {

/// The `base_id`, `door_id` and `tower_id` of both rows of `cross_familylol_camp`.
constexpr int64_t CONFLICT_BUILDING_MONSTERS[] = {30000901, 30000902, 30000903, 30000905, 30000906, 30000907};
constexpr int64_t CROSS_CONFLICT_MODEL_CAMP_ONE = 1, CAMP_TWO = 2;

}  // namespace

void CrossConflictModel::setReward_Qu(bool flag) {
    has_reward_qu_ = flag;
    rewardsChanged();
}

void CrossConflictModel::setReward_Fu(bool flag) {
    has_reward_fu_ = flag;
    rewardsChanged();
}

void CrossConflictModel::setHasReward(const moxproto::m_cross_familylol_reward_info_toc& reply) {
    has_reward_qu_ = reply.has_reward_qu();
    has_reward_fu_ = reply.has_reward_fu();
    rewardsChanged();
}

// Call it after the flags are set: the badges it refreshes read hasReward().
void CrossConflictModel::rewardsChanged() {
    dispatchEvent<EventType::UPDATE_REWARD_NOTICE>();
    CrossHubTabs::refreshBadges();
    ActivityIcons::refresh({"quanminkuafu"});
}

void CrossConflictModel::setRankingData(const moxproto::m_cross_familylol_rank_toc& reply) {
    // Replaces this grade's list and keeps the other grades'. The ranks and prestige below are
    // single values, those of the latest reply whatever its grade.
    rank_[reply.key()] = {reply.rank_list().begin(), reply.rank_list().end()};
    myRank_1_ = reply.rank1();
    myRank_2_ = reply.rank2();
    myPrestige_ = reply.exp();
}

// The pointer leads into the stored map, so don't keep it past clearRankingData(). An empty list
// is not null: that grade was answered, with no entries.
const CrossConflictModel::Ranking* CrossConflictModel::getRankingData(int64_t grade) const {
    const auto found = rank_.find(grade);
    return found == rank_.end() ? nullptr : &found->second;
}

void CrossConflictModel::clearRankingData() {
    rank_.clear();
    myRank_1_ = myRank_2_ = myPrestige_ = 0;
}

bool CrossConflictModel::isInMap() {
    return gameGlobal().map.mapId == CROSS_CONFLICT_MAP_ID;
}

bool CrossConflictModel::isInMap2() {
    return gameGlobal().map.mapId == CROSS_CONFLICT_FINAL_MAP_ID;
}

// The list skips 30000904, the boss's fallback id in the info views.
bool CrossConflictModel::isConfilctMonster(int64_t typeId) {
    return std::ranges::find(CONFLICT_BUILDING_MONSTERS, typeId) != std::end(CONFLICT_BUILDING_MONSTERS);
}

int64_t CrossConflictModel::ownCamp() {
    return ElementsManager::getMyPlayer().mdata.battle_team;
}

// Any own value but 1, even 0, gives camp 1 as the enemy.
int64_t CrossConflictModel::enemyCamp() {
    return ownCamp() == CROSS_CONFLICT_MODEL_CAMP_ONE ? CAMP_TWO : CROSS_CONFLICT_MODEL_CAMP_ONE;
}

void CrossConflictModel::setCrossFlagsData(const moxproto::m_cross_familylol_flag_list_toc& reply) {
    // Set before the panel opens, so that it finds the new flags; an empty reply clears the old
    // ones and still opens it.
    flags_ = {reply.flag_list().begin(), reply.flag_list().end()};
    openPanel(EventType::OPEN_CLOSE_MAP_PANEL);
}
