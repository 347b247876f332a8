#include "gallery/Samples.h"
#include "devserver/domains/GameMaster.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "DailyConsumeView",
     .prepare =
         [](LocalWorld& world) {
             world.domain<devserver::GameMaster>().run(world.player(), "spend 1000");
             world.settle();
         }},
};

}  // namespace
}  // namespace gallery
