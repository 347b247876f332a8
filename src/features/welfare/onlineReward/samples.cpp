#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples onlineRewardSamples{
    {.name = "OnlineRewardView.onlineGifts", .request = {.index = 2}},
    {.name = "OnlineRewardView.resourceLoading", .request = {.index = 4}},
};

}  // namespace
}  // namespace gallery
