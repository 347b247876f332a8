#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "OnlineRewardView.signed", .then = [](LocalWorld& world) { world.tap("签到"); }},
};

}  // namespace
}  // namespace gallery
