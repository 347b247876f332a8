#include "gallery/Samples.h"

namespace gallery {
namespace {

/// The event's icon on, and its news arrived, before the panel opens: it closes while the icon is off.
std::function<void(LocalWorld&)> switchedOn(std::vector<std::string> more) {
    more.insert(more.begin(), "icon ICON_SHENDUNACT on");
    return [step = commanding(std::move(more))](LocalWorld& world) {
        step(world);
        LocalWorld::settle();
    };
}

// The panel always opens on its first sub-event; the others are shown by their tabs.
const Samples dragonShieldSamples{
    {.name = "LongdunActPanel.login",
     .view = "LongdunActPanel",
     .prepare = switchedOn({}),
     .then = [](LocalWorld& world) { world.tap("tab2"); }},
    {.name = "LongdunActPanel.lianPay",
     .view = "LongdunActPanel",
     .prepare = switchedOn({"recharge 100"}),
     .then = [](LocalWorld& world) { world.tap("tab3"); }},
    {.name = "LongdunActPanel.dial",
     .view = "LongdunActPanel",
     .prepare = switchedOn({}),
     .then = [](LocalWorld& world) { world.tap("tab4"); }},
    {.name = "LongdunActPanel.shop",
     .view = "LongdunActPanel",
     .prepare = switchedOn({}),
     .then = [](LocalWorld& world) { world.tap("tab5"); }},
    {.name = "LongdunActPanel.accPay",
     .view = "LongdunActPanel",
     .prepare = switchedOn({"recharge 10"}),
     .then = [](LocalWorld& world) { world.tap("tab6"); }},
};

}  // namespace
}  // namespace gallery
