#include "gallery/Samples.h"
#include "features/bosses/BossEvents.h"
#include "runtime/state/GameGlobal.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "TeamBossDropView",
     .open =
         [](LocalWorld&) {
             openPanel<EventType::OPEN_CLOSE_TEAM_BOSS_DROP_VIEW>(
                 TeamBossRolls{.end_time = gameGlobal().serverTime + 90, .rolls = {{1, 1011036}, {2, 6402004}}});
         }},
};

}  // namespace
}  // namespace gallery
