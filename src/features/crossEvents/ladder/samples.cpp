#include "gallery/Samples.h"
#include "config/InstanceMaps.h"
#include "features/crossEvents/ladder/CrossQualifyingEvents.h"
#include "proto/cross_rankmatch.pb.h"

namespace gallery {
namespace {

const auto setStanding = commanding({"ladder 3 2 2"});

const Samples ladderSamples{
    // The tour opens the drawers from the rank and info buttons, and each slides over the view, as a dialog would,
    // and is closed by its arrow.
    {.name = "CrossQualifyingView", .prepare = setStanding, .tolerated = {"picture bg "}},
    {.name = "CrossQualifyingView.rank",
     .view = "CrossQualifyingView",
     .prepare = setStanding,
     .then = [](LocalWorld& world) { world.tap("rankBtn"); },
     // A drawer that slides over the view, as a dialog would, and is closed by its arrow.
     .tolerated = {"picture bg "}},
    // The season's record, with the reports of its challenges.
    {.name = "CrossQualifyingView.info",
     .view = "CrossQualifyingView",
     .prepare = commanding({"ladder 3 2 2", "ladder fights 14 9"}),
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
    // The fight's count-down stands only on its map.
    {.name = "CrossQualifyingFbView",
     .map = CROSS_QUALIFYING_MAP_ID,
     .open = pushing<moxproto::m_cross_rankmatch_map_enter_toc>("end_attack_time: 1715745660")},
};

}  // namespace
}  // namespace gallery
