#include "gallery/Samples.h"
#include "features/events/hundredServer/BaiFuEvents.h"

namespace gallery {
namespace {

const Samples hundredServerSamples{
    {.name = "BaiFuCJRecordView",
     .open =
         [](LocalWorld&) {
             openPanel<EventType::OPEN_CLOSE_BAI_FU_CJ_RECORD_VIEW>({{1, 4, 2, 8, 10, 12, 2, 7, 4, 11}});
         }},
    // The continuous recharge, the tab the hall opens on, after three days in a row of the event's week (its first,
    // from the eighth server day, to the world's day) that each reached the day's target: three rows reached, the
    // first of them claimed. The day's recharge gift that each first recharge of a day brings is set aside.
    {.name = "BaiFuView",
     .prepare =
         [](LocalWorld& world) {
             static_assert(LocalWorld::SERVER_DAY == 10);
             commanding({"day 8", "recharge 1", "day 9", "recharge 1", "day 10", "recharge 1"})(world);
             closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
             world.settle();
         },
     .then = andLanded([](LocalWorld& world) { world.tap("可领取"); })},
    {.name = "BaiFuView.logs", .request = {.index = 10}, .then = [](LocalWorld& world) { world.tap("抽奖记录"); }},
};

}  // namespace
}  // namespace gallery
