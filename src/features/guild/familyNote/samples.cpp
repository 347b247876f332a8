#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples familyNoteSamples{
    // The picker lies over the horn's lines, as a menu does.
    {.name = "FamilyLaBaView.emoticons",
     .then = [](LocalWorld& world) { world.tap("expression"); },
     .tolerated = {"picture emoticon"}},
};

}  // namespace
}  // namespace gallery
