/*
 * Lists the gallery's samples of the dungeon windows; the star-soul one taps its row first.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples dungeonPanelsSamples{
    {.name = "CaiLiaoFBView"},
    {.name = "CaiLiaoFBView.starSoul", .then = [](LocalWorld& world) { world.tap("星魂副本"); }},
    {.name = "EveryDayFBView"},
};

}  // namespace
}  // namespace gallery
