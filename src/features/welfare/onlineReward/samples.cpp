#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "OnlineRewardView.onlineGifts", .request = {.index = 2}},
};

}  // namespace
}  // namespace gallery
