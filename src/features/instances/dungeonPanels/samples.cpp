#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples dungeonPanelsSamples{
    {.name = "CaiLiaoFBView", .tolerated = {GUIDE_POINTER}},
    {.name = "CaiLiaoFBView.starSoul", .then = [](LocalWorld& world) { world.tap("星魂副本"); }},
    {.name = "EveryDayFBView", .tolerated = {GUIDE_POINTER}},
};

}  // namespace
}  // namespace gallery
