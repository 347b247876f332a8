#include "gallery/Samples.h"
#include "features/welfare/checkIn/CheckInModel.h"

namespace gallery {
namespace {

const Samples checkInSamples{
    {.name = "OnlineRewardView.signed", .then = andLanded([](LocalWorld& world) { world.tap("签到"); })},
    // The month calendar, with the first days of the month signed and the first reward claimed.
    {.name = "CheckInView",
     .prepare =
         [](LocalWorld&) {
             CheckInModel::getInstance().data.set({.checks = {1, 2, 3, 4, 5, 6}, .reward_id = 2});
         }},
};

}  // namespace
}  // namespace gallery
