#include "gallery/Samples.h"

namespace gallery {
namespace {

/// Enough recharged for the first amount of every competition.
const auto competitionRecharged = commanding({"recharge 200"});

const Samples competitionSamples{
    {.name = "ChongZhiHuiKuiView", .prepare = competitionRecharged, .request = {.type = 1}},
    {.name = "ChongZhiHuiKuiView.suit", .prepare = competitionRecharged, .request = {.type = 2}},
    {.name = "ChongZhiHuiKuiView.warPet", .prepare = competitionRecharged, .request = {.type = 3}},
    {.name = "ChongZhiHuiKuiView.guZhou", .prepare = competitionRecharged, .request = {.type = 4}},
};

}  // namespace
}  // namespace gallery
