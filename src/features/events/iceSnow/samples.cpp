#include "gallery/Samples.h"

namespace gallery {
namespace {

// The tabs come with the server's answer, after the panel is on the screen; each is shown by its place. The panel
// closes once its icon is off, as it is on the local server until it is switched on.
const auto iconOn = commanding({"icon ICON_BXACT on"});
const Samples iceSnowSamples{
    {.name = "BxActPanel", .prepare = iconOn},
    {.name = "BxActPanel.pay", .prepare = iconOn, .request = {.index = 2}},
    {.name = "BxActPanel.wabao", .prepare = iconOn, .request = {.index = 3}},
    {.name = "BxActPanel.cross", .prepare = iconOn, .request = {.index = 4}},
    {.name = "BxActPanel.choice", .prepare = iconOn, .request = {.index = 5}},
};

}  // namespace
}  // namespace gallery
