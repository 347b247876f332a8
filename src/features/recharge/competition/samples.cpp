#include "gallery/Samples.h"

namespace gallery {
namespace {

/// On the first day of a competition, enough recharged for its first amount.
auto rechargedOnDay(const char* day) {
    return commanding({day, "recharge 200"});
}

const Samples competitionSamples{
    {.name = "ChongZhiHuiKuiView", .prepare = rechargedOnDay("day 5"), .request = {.type = 1}},
    {.name = "ChongZhiHuiKuiView.suit", .prepare = rechargedOnDay("day 7"), .request = {.type = 2}},
    {.name = "ChongZhiHuiKuiView.warPet", .prepare = rechargedOnDay("day 9"), .request = {.type = 3}},
    {.name = "ChongZhiHuiKuiView.guZhou", .prepare = rechargedOnDay("day 11"), .request = {.type = 4}},
};

}  // namespace
}  // namespace gallery
