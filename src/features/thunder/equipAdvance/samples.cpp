/*
 * Registers a gallery sample that opens the advance panel for the blade 9611001 at position 1201,
 * with the event that the client itself uses.
 */
#include "gallery/Samples.h"
#include "game/items/ItemActionEvents.h"

namespace gallery {
namespace {

constexpr int64_t WORN_BLADE = 9611001, BLADE_POSITION = 1201;

const Samples samples{
    {.name = "EquipAdvanceView",
     .open =
         [](LocalWorld&) {
             openPanel<EventType::OPEN_CLOSE_EQUIPADVANCE_VIEW>(
                 {.equipId = WORN_BLADE, .loadposition = BLADE_POSITION});
         }},
};

}  // namespace
}  // namespace gallery
