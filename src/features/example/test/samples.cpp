/*
 * Registers the template's panel as a gallery sample, with the controller's init as preparation.
 */
#include "gallery/Samples.h"
#include "features/example/test/TestController.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "TestView", .prepare = [](LocalWorld&) { TestController::getInstance().init(); }},
};

}  // namespace
}  // namespace gallery
