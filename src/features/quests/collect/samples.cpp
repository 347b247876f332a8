/*
 * Gives the gallery one sample, which pushes a monster touch message into a local world and then
 * advances it.
 */
#include "gallery/Samples.h"
#include "proto/monster.pb.h"

namespace gallery {
namespace {

const Samples collectSamples{
    {.name = "CollectBar",
     .open =
         [](LocalWorld& world) {
             world.push<moxproto::m_monster_touch_toc>("status: 1 countdown: 9000");
             world.advance(4);
         }},
};

}  // namespace
}  // namespace gallery
