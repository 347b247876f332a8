#include "gallery/Samples.h"
#include "devserver/domains/GameMaster.h"

namespace gallery {
namespace {

/// Enough recharged for the first amount of every competition.
void competitionRecharged(LocalWorld& world) {
    world.domain<devserver::GameMaster>().run(world.player(), "recharge 200");
    world.settle();
}

const Samples competitionSamples{
    {.name = "ChongZhiHuiKuiView", .prepare = competitionRecharged, .request = {.type = 1}},
    {.name = "ChongZhiHuiKuiView.suit", .prepare = competitionRecharged, .request = {.type = 2}},
    {.name = "ChongZhiHuiKuiView.warPet", .prepare = competitionRecharged, .request = {.type = 3}},
    {.name = "ChongZhiHuiKuiView.guZhou", .prepare = competitionRecharged, .request = {.type = 4}},
};

}  // namespace
}  // namespace gallery
