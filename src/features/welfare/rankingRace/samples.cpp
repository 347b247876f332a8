#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples rankingRaceSamples{
    {.name = "PassionServiceView.levelRace", .request = {.index = 5}},
};

}  // namespace
}  // namespace gallery
