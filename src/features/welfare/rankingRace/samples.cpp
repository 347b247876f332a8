#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples rankingRaceSamples{
    {.name = "PassionServiceView.levelRace", .request = {.index = 5}},
    // The ranking opens from a race's tab, with the rows that the tab has fetched.
    {.name = "CurRankView",
     .open =
         [](LocalWorld& world) {
             openPanel(EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW, {.index = 5});
             world.settle();
             world.tap("查看排行");
         }},
};

}  // namespace
}  // namespace gallery
