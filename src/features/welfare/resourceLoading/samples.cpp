/*
 * Names one gallery sample, whose request carries index 4.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples resourceLoadingSamples{
    {.name = "OnlineRewardView.resourceLoading", .request = {.index = 4}},
};

}  // namespace
}  // namespace gallery
