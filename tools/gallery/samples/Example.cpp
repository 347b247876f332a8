/*
 * Declares the sample of TestView, whose controller is initialized before the panel opens.
 */
#include "features/example/test/TestController.h"
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "TestView", .prepare = [](LocalWorld&) { TestController::getInstance().init(); }},
};

}  // namespace
}  // namespace gallery
