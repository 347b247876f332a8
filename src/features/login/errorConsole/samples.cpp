/*
 * Registers a gallery sample that raises one error message and then taps the arrow button, so that
 * the console shows unfolded.
 */
#include "gallery/Samples.h"
#include "runtime/events/RuntimeEvents.h"

namespace gallery {
namespace {

const Samples errorConsoleSamples{
    {.name = "ErrorView",
     .beforeLogin = true,
     .open = [](LocalWorld&) { dispatchEvent<EventType::ON_ERROR_MSG>("m_bag_toc: itemVO has no row 22700999"); },
     .then = [](LocalWorld&) { LocalWorld::tap("button"); }},
};

}  // namespace
}  // namespace gallery
