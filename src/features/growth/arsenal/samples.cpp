/*
 * Registers three gallery samples of the arsenal window, each with a role fitted out by
 * Armoury::prepareArmourer. The plain one shows the window as it opens; the others tap a tab and
 * then an icon, so that a piece is chosen.
 */
#include "gallery/Samples.h"
#include "features/growth/arsenal/server/Armoury.h"

namespace gallery {
namespace {

const RoleChoice ARMOURER{.prepare = devserver::Armoury::prepareArmourer};

const Samples arsenalSamples{
    {.name = "ArsenalView", .role = ARMOURER},
    {.name = "ArsenalView.chosen",
     .view = "ArsenalView",
     .role = ARMOURER,
     .then =
         [](LocalWorld& world) {
             world.tap("tab2");
             world.tap("icon");
         }},
    {.name = "ArsenalView.inlay",
     .view = "ArsenalView",
     .role = ARMOURER,
     .then =
         [](LocalWorld& world) {
             world.tap("tab3");
             world.tap("icon");
         }},
};

}  // namespace
}  // namespace gallery
