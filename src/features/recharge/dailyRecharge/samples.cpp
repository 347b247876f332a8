#include "gallery/Samples.h"

namespace gallery {
namespace {

/// One payment of 30 yuan today: the first two of today's gifts and of the give-away are reached.
const auto dailyRechargeRecharged = commanding({"recharge 30"});

const Samples dailyRechargeSamples{
    {.name = "DailyRechargeView", .prepare = dailyRechargeRecharged},
    {.name = "RechargeFangSongView", .prepare = dailyRechargeRecharged},
    {.name = "RechargeSingleView", .prepare = dailyRechargeRecharged},
};

}  // namespace
}  // namespace gallery
