/*
 * Prepares the gallery's group buy window with 1000 spent, enough for the 500 reward.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples groupBuySamples{
    {.name = "CsGroupBuyPanel", .prepare = commanding({"spend 1000"})},
};

}  // namespace
}  // namespace gallery
