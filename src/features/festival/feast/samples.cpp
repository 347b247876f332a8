#include "gallery/Samples.h"

namespace gallery {
namespace {

/// The achievements are those that the feast's own answer brings, and the feast's button opens them only then.
const Samples feastSamples{
    {.name = "JieRiRewards",
     .open = openingThen(EventType::OPEN_CLOSE_JIERIDACAN_VIEW, [](LocalWorld& world) { world.tap("查看成就"); })},
};

}  // namespace
}  // namespace gallery
