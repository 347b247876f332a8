#include "gallery/Samples.h"
#include "config/ActIconConstant.h"
#include "config/derived/Festivals.h"

namespace gallery {
namespace {

constexpr int64_t ICON = ActIconConstant::ICON_HOLIDAYCHEER;
const int64_t HUNT_MAP = *gameconfig::jieri2_shoulienianshouMaps().begin();

// The tabs come with the server's answer, after the panel is on the screen; each is shown by its place.
const Samples cheerSamples{
    {.name = "HolidayCheerPanel", .request = {.index = 1, .iconid = ICON}},
    {.name = "HolidayCheerPanel.login", .request = {.index = 2, .iconid = ICON}},
    {.name = "HolidayCheerPanel.daily", .request = {.index = 3, .iconid = ICON}},
    {.name = "HolidayCheerPanel.refill",
     .request = {.index = 4, .iconid = ICON},
     .differsOnReopening = "the local server dates the refill days from the day they are asked on"},
    {.name = "HolidayCheerPanel.treasures", .request = {.index = 5, .iconid = ICON}},
    {.name = "HolidayCheerPanel.fireworks", .request = {.index = 6, .iconid = ICON}},
    {.name = "HolidayCheerPanel.replacement", .request = {.index = 7, .iconid = ICON}},
    {.name = "HolidayCheerPanel.hunt", .request = {.index = 8, .iconid = ICON}},
    // Standing in a hunt, as the enter reply told it.
    {.name = "HuntNianShouFbView",
     .prepare =
         [](LocalWorld& world) {
             enterInstance(HUNT_MAP)(world);
             world.play("nianshouHunt");
         }},
};

}  // namespace
}  // namespace gallery
