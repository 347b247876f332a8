#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples factionSamples{
    // A role of no faction is pointed at "选择阵营".
    {.name = "FactionNpcView.chooseGuide", .view = "FactionNpcView", .role = {.veteran = false, .level = 60}},
};

}  // namespace
}  // namespace gallery
