#include "gallery/Samples.h"
#include "game/social/SocialEvents.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"

namespace gallery {
namespace {

const Samples socialSamples{
    // A friend of the sample world, as a name's "查看" shows it.
    {.name = "OtherRoleView",
     .open = [](LocalWorld&) { dispatchEvent<EventType::REQUEST_LOOKUP_PLAYER>({.role_id = 900001}); }},
    // The veteran leads a team of its own.
    {.name = "TeamView",
     .prepare = [](LocalWorld&) { dispatchEvent<EventType::REQUEST_TEAM_CREATE>({.role_id = dataGlobal().myId}); }},
};

}  // namespace
}  // namespace gallery
