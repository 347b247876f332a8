#include "gallery/Samples.h"
#include "config/InstanceMaps.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "CSBattleChestView", .map = CROSS_CHEST_MAP_ID},
};

}  // namespace
}  // namespace gallery
