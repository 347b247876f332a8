#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "OnlineRewardView.allPeopleWelfare", .request = {.index = 3}},
};

}  // namespace
}  // namespace gallery
