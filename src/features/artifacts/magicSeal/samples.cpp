#include "gallery/Samples.h"

namespace gallery {
namespace {

/// The seals open from the thirty-fifth rebirth tier.
const RoleChoice REBORN = rebornTo(40);

const Samples samples{
    {.name = "MagicSealView", .role = REBORN},
    {.name = "MagicSealView.chosen",
     .view = "MagicSealView",
     .role = REBORN,
     .request = {.index = 2},
     .then = [](LocalWorld& world) { world.tap("icon"); }},
};

}  // namespace
}  // namespace gallery
