/*
 * Registers the cornucopia panel as a gallery sample, prepared by a command.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples cornucopiaSamples{
    {.name = "CornucopiaView", .prepare = commanding({"recharge 1"})},
};

}  // namespace
}  // namespace gallery
