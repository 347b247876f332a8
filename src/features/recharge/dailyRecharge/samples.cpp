#include "gallery/Samples.h"

namespace gallery {
namespace {

/// One payment of 30 yuan today: the first two of today's gifts and of the give-away are reached.
const auto recharged = commanding({"recharge 30"});

const Samples samples{
    {.name = "DailyRechargeView", .prepare = recharged},
    {.name = "RechargeFangSongView", .prepare = recharged},
    {.name = "RechargeSingleView", .prepare = recharged},
};

}  // namespace
}  // namespace gallery
