#include "gallery/Samples.h"
#include "features/forge/ForgeEvents.h"

namespace gallery {
namespace {

const Samples forgeSamples{
    // The compose tab with its second category unfolded, as a jump opens it.
    {.name = "ForgeBaseView.compose", .request = {.index = FORGE_TAB_COMPOSE, .data = 2}},
    {.name = "ForgeBaseView.tiers", .request = {.index = FORGE_TAB_COMPOSE, .data = 7}},
};

}  // namespace
}  // namespace gallery
