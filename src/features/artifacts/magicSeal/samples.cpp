#include "gallery/Samples.h"

namespace gallery {
namespace {

/// The seals open from the thirty-fifth rebirth tier.
const RoleChoice MAGIC_SEAL_REBORN = rebornTo(40);

const Samples magicSealSamples{
    {.name = "MagicSealView", .role = MAGIC_SEAL_REBORN},
    {.name = "MagicSealView.chosen",
     .view = "MagicSealView",
     .role = MAGIC_SEAL_REBORN,
     .request = {.index = 2},
     .then = [](LocalWorld& world) { world.tap("icon"); }},
};

}  // namespace
}  // namespace gallery
