#include "gallery/Samples.h"
#include "features/activity/achievement/AchievementController.h"

namespace gallery {
namespace {

/// The category of the days come in on, whose first achievement a new role reaches as it enters.
constexpr int64_t LOGIN_DAYS = 6;

const Samples achievementSamples{
    {.name = "AchievementView",
     .differsOnReopening = "the login days that the turn brings take the open panel to their category, as any change "
                           "of a category's achievements does; a reopening starts from the first category"},
    // A new role that has claimed its first day's achievement, with the points and money that the next medal asks
    // for: the panel opens on the medal tab, whose button the finger points at, and the hero tab points at the medal
    // tab.
    {.name = "AchievementView.medalGuide",
     .view = "AchievementView",
     .role = {.veteran = false},
     .prepare =
         [](LocalWorld& world) {
             commanding({"t4_set_score 1 100000", "t4_silver 10000000"})(world);
             AchievementController::m_achievement_reward_tos(LOGIN_DAYS, 1);
             LocalWorld::advance(1);
         },
     .then = [](LocalWorld&) { LocalWorld::advance(3); }},
    // The same role claiming its first day's achievement, its last to claim: the hero tab points at the medal tab.
    {.name = "AchievementView.heroGuide",
     .view = "AchievementView",
     .role = {.veteran = false},
     .prepare = commanding({"t4_set_score 1 100000", "t4_silver 10000000"}),
     .then =
         [](LocalWorld&) {
             LocalWorld::tap("领取奖励");
             LocalWorld::advance(3);
         }},
};

}  // namespace
}  // namespace gallery
