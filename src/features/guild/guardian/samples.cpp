#include "gallery/Samples.h"
#include "features/guild/guardian/GuidePsEvents.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "GuidePsView", .prepare = commanding({"guild"})},
    {.name = "GuidePsFinishView", .request = {.options = GuardianChallenge{.is_active = true}}},
    {.name = "GuidePsFinishView.failed",
     .view = "GuidePsFinishView",
     .request = {.options = GuardianChallenge{.is_active = false}}},
};

}  // namespace
}  // namespace gallery
