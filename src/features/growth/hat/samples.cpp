#include "gallery/Samples.h"

namespace gallery {
namespace {

// A new role's hat, still to be unlocked.
const Samples hatSamples{
    {.name = "HatPanel.locked", .view = "HatPanel", .role = {.veteran = false, .level = 200}},
};

}  // namespace
}  // namespace gallery
