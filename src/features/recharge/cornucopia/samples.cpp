#include "gallery/Samples.h"
#include "devserver/domains/GameMaster.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "CornucopiaView",
     .prepare =
         [](LocalWorld& world) {
             world.domain<devserver::GameMaster>().run(world.player(), "recharge 1");
             world.settle();
         }},
};

}  // namespace
}  // namespace gallery
