/*
 * Registers the privilege window as a gallery sample, prepared by a recharge.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples hongbaoTequanSamples{
    {.name = "HongbaoTequanPanel", .prepare = commanding({"recharge 30"})},
};

}  // namespace
}  // namespace gallery
