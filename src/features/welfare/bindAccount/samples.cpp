#include "gallery/Samples.h"
#include "features/welfare/bindAccount/BindAccountEvents.h"

namespace gallery {
namespace {

const Samples bindAccountSamples{
    {.name = "BindAccountView"},
    {.name = "BindAccountView.drawCode", .request = {.options = BindAccountOptions{.showtype = 1}}},
};

}  // namespace
}  // namespace gallery
