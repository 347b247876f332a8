#include "gallery/Samples.h"
#include "config/InstanceMaps.h"
#include "features/crossEvents/ladder/CrossQualifyingEvents.h"
#include "proto/cross_rankmatch.pb.h"

namespace gallery {
namespace {

const auto setStanding = commanding({"ladder 3 2 2"});

const Samples ladderSamples{
    // The drawers slide over the view, as a dialog would, and are closed by their arrows: the sweep of the view
    // taps them open too.
    {.name = "CrossQualifyingView", .prepare = setStanding, .tolerated = {"picture bg "}},
    {.name = "CrossQualifyingView.rank",
     .view = "CrossQualifyingView",
     .prepare = setStanding,
     .then = [](LocalWorld& world) { world.tap("rankBtn"); },
     .tolerated = {"picture bg "}},
    {.name = "CrossQualifyingView.info",
     .view = "CrossQualifyingView",
     .prepare = setStanding,
     .then = [](LocalWorld& world) { world.tap("infoBtn"); },
     .tolerated = {"picture bg "}},
    {.name = "crossQualifyingResultView",
     .open =
         [](LocalWorld&) {
             openPanel<EventType::OPEN_CLOSE_CROSSQUALIFYINGRESULT_VIEW>(
                 {.is_win = true, .newStanding = {2, 1, 1}, .oldStanding = {1, 3, 3}});
         }},
    {.name = "crossQualifyingResultView.season",
     .view = "crossQualifyingResultView",
     .open =
         [](LocalWorld&) {
             openPanel<EventType::OPEN_CLOSE_CROSSQUALIFYINGRESULT_VIEW>(
                 {.stytle = LadderResult::SEASON, .newStanding = {6, 1, 12}});
         }},
    {.name = "CrossQualifyingFbView",
     .open = pushing<moxproto::m_cross_rankmatch_map_enter_toc>("end_attack_time: 1715745660")},
};

}  // namespace
}  // namespace gallery
