#include "gallery/Samples.h"
#include "devserver/domains/GameMaster.h"

namespace gallery {
namespace {

const Samples samples{
    {.name = "CrossConsumeView",
     .prepare =
         [](LocalWorld& world) {
             world.domain<devserver::GameMaster>().run(world.player(), "spend 3000");
             world.settle();
         }},
};

}  // namespace
}  // namespace gallery
