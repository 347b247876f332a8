#include "gallery/Samples.h"
#include "config/InstanceMaps.h"

namespace gallery {
namespace {

const Samples dragonSamples{
    {.name = "CsShenlongFbView", .map = CROSS_DRAGON_MAP_ID},
    {.name = "CsShenlongCountDownView", .map = CROSS_DRAGON_MAP_ID},
    {.name = "QuanMingKuaFuView.dragon", .view = "QuanMingKuaFuView", .request = {.index = 7}},
};

}  // namespace
}  // namespace gallery
