#include "gallery/Samples.h"
#include "features/activity/play/ActivityPlayEvents.h"
#include "features/activity/play/ActivityPlayModel.h"

namespace gallery {
namespace {

constexpr int64_t SKY_BOXES = 42;
constexpr int64_t TRIAL_GROUND = 52103;

const Samples samples{
    {.name = "ActivityDetailView",
     .request = {.options = ActivityDetailOptions{._type = ActivityPlayModel::TIMING, .activityId = SKY_BOXES}}},
    {.name = "ActivityDetailView.dungeon",
     .request = {.options = ActivityDetailOptions{._type = ActivityPlayModel::EVERYDAYFB,
                                                  .mapId = TRIAL_GROUND,
                                                  .state = ActivityDetailOptions::CHECK}}},
};

}  // namespace
}  // namespace gallery
