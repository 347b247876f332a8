#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples onlineRewardSamples{
    {.name = "OnlineRewardView.onlineGifts", .request = {.index = 2}},
};

}  // namespace
}  // namespace gallery
