#include "gallery/Samples.h"
#include "devserver/domains/GameMaster.h"

namespace gallery {
namespace {

/// Enough recharged for the first amount of every competition.
void recharged(LocalWorld& world) {
    world.domain<devserver::GameMaster>().run(world.player(), "recharge 200");
    world.settle();
}

const Samples samples{
    {.name = "ChongZhiHuiKuiView", .prepare = recharged, .request = {.type = 1}},
    {.name = "ChongZhiHuiKuiView.suit", .prepare = recharged, .request = {.type = 2}},
    {.name = "ChongZhiHuiKuiView.warPet", .prepare = recharged, .request = {.type = 3}},
    {.name = "ChongZhiHuiKuiView.guZhou", .prepare = recharged, .request = {.type = 4}},
};

}  // namespace
}  // namespace gallery
