#include "gallery/Samples.h"
#include "config/InstanceMaps.h"

namespace gallery {
namespace {

// Each panel is seen where it belongs, in its own instance, where the quest tracker makes way for it.
const Samples holidayHudSamples{
    {.name = "KillBigBossFBInfoView", .prepare = enterInstance(HOLIDAY_BIG_BOSS_MAP_ID)},
    {.name = "TuYeBossInfoView", .prepare = enterInstance(HOLIDAY_RABBIT_MAP_ID)},
    {.name = "KillYearMonsterFbInfoView", .prepare = enterInstance(BOMB_MAP_ID)},
};

}  // namespace
}  // namespace gallery
