#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "OnlineRewardView.giftCode", .request = {.index = 5}},
};

}  // namespace
}  // namespace gallery
