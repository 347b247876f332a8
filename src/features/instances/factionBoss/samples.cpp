/*
 * Registers a gallery sample of FactionFbMsgView on map 920001.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples factionBossSamples{
    {.name = "FactionFbMsgView", .map = 920001},
};

}  // namespace
}  // namespace gallery
