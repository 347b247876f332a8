/*
 * Names one gallery sample, whose request asks the welfare hall for its seven-day form.
 */
#include "gallery/Samples.h"
#include "features/mainScreen/MainUIHooks.h"

namespace gallery {
namespace {

const Samples sevenDayLoginSamples{
    {.name = "OnlineRewardView.sevenDayLogin", .request = {.options = WelfareHallOptions{.showSevenDayLogin = true}}},
};

}  // namespace
}  // namespace gallery
