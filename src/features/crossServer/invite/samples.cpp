/*
 * Registers a gallery sample of the invite list with the friends tab tapped, as no list is
 * requested before a tab is chosen.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples inviteSamples{
    {.name = "InviteListView.friends", .view = "InviteListView", .then = [](LocalWorld& world) { world.tap("好友"); }},
};

}  // namespace
}  // namespace gallery
