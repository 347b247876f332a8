/*
 * Registers a gallery sample of the recharge panel, prepared by a recharge command.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples grandRechargeSamples{
    {.name = "GrandTotalRechargeView", .prepare = commanding({"recharge 30"})},
};

}  // namespace
}  // namespace gallery
