#include "gallery/Samples.h"

namespace gallery {
namespace {

/// The second day of a server merged on its opening day (whose days the client counts from its login's opening), with
/// some recharged.
const auto mergedSecondDay = commanding({"day 1", "merge on", "day 2", "recharge 40"});

Sample tabOf(const char* name, int64_t type) {
    return {.name = name, .view = "HeFuHuoDongView", .prepare = mergedSecondDay, .request = {.type = type}};
}

const Samples mergeSamples{
    {.name = "HeFuHuoDongView", .prepare = mergedSecondDay},
    tabOf("HeFuHuoDongView.gifts", 16),
    {.name = "HeFuHuoDongView.exchange",
     .view = "HeFuHuoDongView",
     .prepare = andLanded(commanding({"day 1", "merge on", "day 2", "give 20505014 12"})),
     .request = {.type = 17}},
    tabOf("HeFuHuoDongView.recharge", 1),
    tabOf("HeFuHuoDongView.consumption", 12),
    tabOf("HeFuHuoDongView.advance", 9),
    tabOf("HeFuHuoDongView.reset", 14),
};

}  // namespace
}  // namespace gallery
