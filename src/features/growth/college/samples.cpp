#include "gallery/Samples.h"
#include "features/growth/college/CollegeModel.h"

namespace gallery {
namespace {

/// Cultivates while anything can be cultivated: after the last, the panel points at its close button.
void cultivateAll(LocalWorld&) {
    constexpr int MOST_TAPS = 60;
    for (int tap = 0; tap < MOST_TAPS && CollegeModel::getInstance().isNoticeGuide(); ++tap) {
        LocalWorld::tap("cultivateBtn");
        LocalWorld::settle();
    }
}

const Samples collegeSamples{
    {.name = "CollegeView.closeGuide", .view = "CollegeView", .then = cultivateAll},
};

}  // namespace
}  // namespace gallery
