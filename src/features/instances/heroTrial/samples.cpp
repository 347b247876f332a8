/*
 * Registers a gallery sample of HeroFBEntryView for a quest at status 2 with entry level 100.
 */
#include "gallery/Samples.h"
#include "features/instances/InstanceEvents.h"

namespace gallery {
namespace {

const Samples heroTrialSamples{
    {.name = "HeroFBEntryView",
     .request = {.options = HeroTrialOptions{.id = 10000103, .accept_level = 100, .current_status = 2}}},
};

}  // namespace
}  // namespace gallery
