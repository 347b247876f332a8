#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples rizAvoEquipSamples{
    // A worn piece chosen: beside the grid stand it and the next star, with their lines and the material.
    {.name = "RizAvoEquipView.advancing",
     .request = {.index = 3},
     .then = [](LocalWorld& world) { world.tap("icon"); }},
    // Both pieces of the bag taken to the recycling side: the second first, since each taken piece's icon comes
    // before the grid's.
    {.name = "RizAvoEquipView.recycling",
     .request = {.index = 4},
     .then =
         [](LocalWorld& world) {
             world.tap("icon", 2);
             world.tap("icon", 2);
         }},
};

}  // namespace
}  // namespace gallery
