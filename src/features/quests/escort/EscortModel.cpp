/*
 * Answers from the config tables how many escorts are left today and what a grade is called and
 * pays at the role's level, with 0 or an empty value where a row is absent.
 */
#include "features/quests/escort/EscortModel.h"

#include <fmt/format.h>

#include "game/role/RoleModel.h"
#include "runtime/Hook.h"
#include "tables/activity.h"
#include "tables/sendNpc.h"

namespace {

constexpr int64_t DAILY_ESCORT_ACTIVITY = 25;

}  // namespace

// Never negative: with 3 chances and 5 joins it gives 0, the same as for an activity that is not
// in the table.
int64_t EscortModel::getEscortRemainNum() const {
    const auto activity = gameconfig::activity().find(DAILY_ESCORT_ACTIVITY);
    return activity ? std::max<int64_t>(0, activity->chances() - callHook(getJoinTimes, DAILY_ESCORT_ACTIVITY)) : 0;
}

std::optional<gameconfig::sendNpcExpRow> EscortModel::terms() {
    return gameconfig::sendNpcExp().find(myRole().level());
}

std::string EscortModel::gradeName(int grade) {
    const auto row = gameconfig::sendNpc().find(grade);
    return row ? row->monsterName() : std::string();
}

ItemList EscortModel::rewardOf(int grade) {
    // The grade picks the column: grade 3 reads m3_reward_list.
    const auto row = terms();
    return row ? row->cell(fmt::format("m{}_reward_list", grade)).asItems() : ItemList();
}

ItemList EscortModel::bestReward() {
    const auto row = terms();
    return row ? row->best_reward_list() : ItemList();
}
