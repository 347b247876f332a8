/*
 * Gallery samples that open the magic-seal window on each of its four tabs with a role of
 * sufficient rebirth tier.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

/// The seals open from the thirty-fifth rebirth tier.
const RoleChoice MAGIC_SEAL_REBORN = rebornTo(40);

// The index values follow the MAGIC_SEAL_TAB_ constants; the first sample gives none and so opens
// the wear tab. The others tap "icon", the name the seal cells give their icons, to show a chosen
// seal.
const Samples magicSealSamples{
    {.name = "MagicSealView", .role = MAGIC_SEAL_REBORN},
    {.name = "MagicSealView.chosen",
     .view = "MagicSealView",
     .role = MAGIC_SEAL_REBORN,
     .request = {.index = 2},
     .then = [](LocalWorld& world) { world.tap("icon"); }},
    {.name = "MagicSealView.recast",
     .view = "MagicSealView",
     .role = MAGIC_SEAL_REBORN,
     .request = {.index = 3},
     .then = [](LocalWorld& world) { world.tap("icon"); }},
    {.name = "MagicSealView.recycle",
     .view = "MagicSealView",
     .role = MAGIC_SEAL_REBORN,
     .request = {.index = 4},
     .then = [](LocalWorld& world) { world.tap("icon"); }},
};

}  // namespace
}  // namespace gallery
