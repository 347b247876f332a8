#include "gallery/Samples.h"

namespace gallery {
namespace {

// The tabs come with the server's answer, after the panel is on the screen; each is shown by its place.
const Samples iceSnowSamples{
    {.name = "BxActPanel.pay", .request = {.index = 2}},
    {.name = "BxActPanel.wabao", .request = {.index = 3}},
    {.name = "BxActPanel.cross", .request = {.index = 4}},
    {.name = "BxActPanel.choice", .request = {.index = 5}},
};

}  // namespace
}  // namespace gallery
