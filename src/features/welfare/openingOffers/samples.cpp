#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples openingOffersSamples{
    {.name = "PassionServiceView.artifactPack", .request = {.index = 2}},
    {.name = "PassionServiceView.kingCity", .request = {.index = 3}},
    {.name = "PassionServiceView.topThree", .request = {.index = 4}},
};

}  // namespace
}  // namespace gallery
