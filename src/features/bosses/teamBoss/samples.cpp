#include "gallery/Samples.h"
#include "features/bosses/BossEvents.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"

namespace gallery {
namespace {

const Samples teamBossSamples{
    {.name = "BossFBView.teamBoss", .view = "BossFBView", .request = {.index = 8}},
    {.name = "TeamBossSubView",
     .request = {.index = 8},
     .open = [](LocalWorld&) { openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 8}); },
     .then = [](LocalWorld& world) { world.tap("加入队伍"); }},
    {.name = "TeamBossSubView.room",
     .view = "TeamBossSubView",
     .open = [](LocalWorld&) { openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 8}); },
     .then =
         [](LocalWorld& world) {
             world.tap("加入队伍");
             world.tap("加 入");
         }},
    {.name = "TeamBossCreateView",
     .open = [](LocalWorld&) { openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 8}); },
     .then = [](LocalWorld& world) { world.tap("创建队伍"); }},
    {.name = "TeamBossDropView",
     .open =
         [](LocalWorld&) {
             openPanel<EventType::OPEN_CLOSE_TEAM_BOSS_DROP_VIEW>(
                 TeamBossRolls{.end_time = gameGlobal().serverTime + 90, .rolls = {{1, 1011036}, {2, 6402004}}});
         }},
};

}  // namespace
}  // namespace gallery
