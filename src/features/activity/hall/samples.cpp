/*
 * Gives the gallery four samples of the hall: the calendar on its second tab, the detail page
 * reached from there by tapping an icon, and the welfare and reward grids.
 */
#include "gallery/Samples.h"
#include "features/activity/hall/ActivityEvents.h"
#include "gallery/LocalWorld.h"

namespace gallery {
namespace {

const Samples hallSamples{
    {.name = "ActivityView", .request = {.index = 2}},
    {.name = "ActivityView.detail",
     .view = "ActivityView",
     .request = {.index = 2},
     .then = [](LocalWorld& world) { world.tap("icon"); }},
    {.name = "ActivityView.welfare", .view = "ActivityView", .request = {.type = HALL_KIND_WELFARE}},
    {.name = "ActivityView.reward", .view = "ActivityView", .request = {.type = HALL_KIND_REWARD}},
};

}  // namespace
}  // namespace gallery
