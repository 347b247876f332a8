/*
 * Registers the gallery's HegemonPanel sample, prepared by the command "recharge 30".
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples hegemonSamples{
    {.name = "HegemonPanel", .prepare = commanding({"recharge 30"})},
};

}  // namespace
}  // namespace gallery
