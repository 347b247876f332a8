/*
 * Registers two gallery samples: the hall opened at index 1, and the tip, brought up by a pushed
 * update message.
 */
#include "gallery/Samples.h"
#include "proto/chuangshiboss.pb.h"

namespace gallery {
namespace {

const Samples creationGodSamples{
    {.name = "BossAllPanel.creationGod", .view = "BossAllPanel", .request = {.index = 1}},
    {.name = "ChuangshiBossTipView",
     .open =
         [](LocalWorld& world) {
             world.push<moxproto::m_chuangshiboss_update_toc>(
                 "item { chuangshiboss_id: 3 state: 1 map_id: 500501 pos { tx: 100 ty: 42 } type_id: 80000801 }");
             // The tip follows its message by a second.
             world.advance(1.2);
         }},
};

}  // namespace
}  // namespace gallery
