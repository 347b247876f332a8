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
    {.name = "BaiFuView.logs", .request = {.index = 10}, .then = [](LocalWorld& world) { world.tap("抽奖记录"); }},
};

}  // namespace
}  // namespace gallery
