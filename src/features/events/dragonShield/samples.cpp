#include "gallery/Samples.h"

namespace gallery {
namespace {

// The panel always opens on its first sub-event; the others are shown by their tabs. It closes while the event's
// icon is off, which the local server switches on by command.
const Samples samples{
    {.name = "LongdunActPanel.login",
     .view = "LongdunActPanel",
     .then = [](LocalWorld& world) { world.tap("tab2"); }},
    {.name = "LongdunActPanel.lianPay",
     .view = "LongdunActPanel",
     .prepare = commanding({"icon ICON_SHENDUNACT on", "recharge 100"}),
     .then = [](LocalWorld& world) { world.tap("tab3"); }},
    {.name = "LongdunActPanel.dial",
     .view = "LongdunActPanel",
     .then = [](LocalWorld& world) { world.tap("tab4"); }},
    {.name = "LongdunActPanel.shop",
     .view = "LongdunActPanel",
     .then = [](LocalWorld& world) { world.tap("tab5"); }},
    {.name = "LongdunActPanel.accPay",
     .view = "LongdunActPanel",
     .prepare = commanding({"icon ICON_SHENDUNACT on", "recharge 10"}),
     .then = [](LocalWorld& world) { world.tap("tab6"); }},
};

}  // namespace
}  // namespace gallery
