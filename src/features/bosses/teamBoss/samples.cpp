#include "gallery/Samples.h"
#include "features/bosses/BossEvents.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"

namespace gallery {
namespace {

/// The boss hall's page of the team bosses.
const OpenCloseRequest TEAM_BOSS_PAGE{.index = 8};

const Samples teamBossSamples{
    {.name = "BossFBView.teamBoss", .view = "BossFBView", .request = {.index = 8}},
    {.name = "TeamBossSubView",
     .open = openingThen(
         EventType::OPEN_CLOSE_BOSSFB_VIEW, [](LocalWorld& world) { world.tap("加入队伍"); }, TEAM_BOSS_PAGE)},
    {.name = "TeamBossSubView.room",
     .view = "TeamBossSubView",
     .open = openingThen(
         EventType::OPEN_CLOSE_BOSSFB_VIEW,
         [](LocalWorld& world) {
             world.tap("加入队伍");
             world.tap("加 入");
         },
         TEAM_BOSS_PAGE)},
    {.name = "TeamBossCreateView",
     .open = openingThen(
         EventType::OPEN_CLOSE_BOSSFB_VIEW, [](LocalWorld& world) { world.tap("创建队伍"); }, TEAM_BOSS_PAGE)},
    {.name = "TeamBossDropView",
     .open =
         [](LocalWorld&) {
             openPanel<EventType::OPEN_CLOSE_TEAM_BOSS_DROP_VIEW>(
                 TeamBossRolls{.end_time = gameGlobal().serverTime + 90, .rolls = {{1, 1011036}, {2, 6402004}}});
         }},
};

}  // namespace
}  // namespace gallery
