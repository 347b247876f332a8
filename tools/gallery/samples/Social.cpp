#include "gallery/Samples.h"
#include "game/social/SocialEvents.h"
#include "runtime/events/Dispatcher.h"

namespace gallery {
namespace {

const Samples samples{
    // A friend of the sample world, as a name's "查看" shows it.
    {.name = "OtherRoleView",
     .open = [](LocalWorld&) { dispatchEvent<EventType::REQUEST_LOOKUP_PLAYER>({.role_id = 900001}); }},
};

}  // namespace
}  // namespace gallery
