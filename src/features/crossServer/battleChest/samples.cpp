/*
 * Registers the battle chest side panel as a gallery sample on the chest map.
 */
#include "gallery/Samples.h"
#include "config/InstanceMaps.h"

namespace gallery {
namespace {

const Samples battleChestSamples{
    {.name = "CSBattleChestView", .map = CROSS_CHEST_MAP_ID},
};

}  // namespace
}  // namespace gallery
