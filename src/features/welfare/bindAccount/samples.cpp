/*
 * Enters the panel in the gallery twice, without options and on the draw-code page, and says why
 * the latter looks different when opened again.
 */
#include "gallery/Samples.h"
#include "features/welfare/bindAccount/BindAccountEvents.h"

namespace gallery {
namespace {

const Samples bindAccountSamples{
    {.name = "BindAccountView"},
    {.name = "BindAccountView.drawCode",
     .request = {.options = BindAccountOptions{.showtype = 1}},
     .differsOnReopening = "the first page hides the code drawn until its button is tapped; a later one shows the code "
                           "kept at once"},
};

}  // namespace
}  // namespace gallery
