/*
 * Lists two gallery samples for equipment recycling. One fits five pieces of two types into the
 * player's bag and later taps a filter; the other opens its view by pushing a ready-made recycle
 * reply.
 */
#include "gallery/Samples.h"
#include "devserver/domains/Bag.h"
#include "proto/equip_recycle.pb.h"

namespace gallery {
namespace {

const Samples recycleSamples{
    {.name = "EquipRecycleView2.ticked",
     .view = "EquipRecycleView2",
     .prepare =
         [](LocalWorld& world) {
             world.domain<devserver::Bag>().addFitted(world.player(), {{1011001, 3}, {1011002, 2}});
         },
     .then =
         [](LocalWorld& world) {
             world.advance(3);
             world.tap("100级以下");
         }},
    {.name = "EquipRecycleResultView",
     .open = pushing<moxproto::m_equip_recycle_do_toc>("equip_list: [1011004, 1011010, 1021017]")},
};

}  // namespace
}  // namespace gallery
