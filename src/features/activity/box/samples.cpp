#include "gallery/Samples.h"
#include "devserver/core/Server.h"

namespace gallery {
namespace {

/// Four minutes into the boxes' morning window: two waves have fallen, the third comes in two minutes and forty
/// seconds.
constexpr int IN_THE_WINDOW = 11 * 3600 + 34 * 60;

const Samples activityBoxSamples{
    {.name = "ActivityBoxView",
     .role = {.prepare = [](devserver::Server& server,
                            devserver::Player&) { server.calendar().setTimeOfDay(IN_THE_WINDOW); }}},
};

}  // namespace
}  // namespace gallery
