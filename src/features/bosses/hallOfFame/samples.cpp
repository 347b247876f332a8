#include "gallery/Samples.h"
#include "features/bosses/hallOfFame/HallOfFameEvents.h"
#include "proto/halloffame_fb.pb.h"

namespace gallery {
namespace {

/// The stay in a stage's map (its row's count-down).
constexpr int64_t HALL_STAY_SECONDS = 1800;

const Samples hallOfFameSamples{
    {.name = "HallOfFameView"},
    {.name = "HallOfFameTestView", .request = {.options = HallOfFameTrial{.mission_id = 101, .failure = true}}},
    {.name = "HallOfFameFinishView",
     .request = {.options = HallOfFameResult{.mission_id = 1, .status = 1, .time = 42}}},
    {.name = "HallOfFameFinishView.cleared",
     .view = "HallOfFameFinishView",
     .request = {.options = HallOfFameResult{.mission_id = 102, .status = 2, .time = 108}}},
    {.name = "HallOfFameFailView"},
    {.name = "HallOfFameInfoView",
     .map = 510002,
     // The map's entry tells the stay's half hour, as the instances' entry does, before the stage's own answer.
     .open =
         [](LocalWorld& world) {
             tellTimeLeft(world, HALL_STAY_SECONDS);
             world.push<moxproto::m_halloffame_fb_enter_toc>("mission_id: 101");
         },
     .tolerated = COMBAT_TEXT},
    {.name = "DominateView.hallOfFame", .view = "DominateView", .then = [](LocalWorld& world) { world.tap("名人堂"); }},
};

}  // namespace
}  // namespace gallery
