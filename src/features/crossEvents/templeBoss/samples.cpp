/*
 * Lists the temple boss's views for the gallery, with the map, request or pushed message that each
 * sample uses.
 */
#include "gallery/Samples.h"
#include "config/InstanceMaps.h"
#include "proto/activity.pb.h"
#include "proto/cross_magic.pb.h"

namespace gallery {
namespace {

// The countdown is opened by a flush with 5 seconds left; the guide sample starts activity 72
// first, one of those that bring the bubble.
const Samples templeBossSamples{
    {.name = "Cs_FamilyBossFbView", .map = CROSS_TEMPLE_BOSS_MAP_ID},
    {.name = "Cs_FamilyBossCoutTimeView",
     .map = CROSS_TEMPLE_BOSS_MAP_ID,
     .open = pushing<moxproto::m_cross_magic_flush_toc>("left_time: 5")},
    {.name = "QuanMingKuaFuView.templeBoss", .view = "QuanMingKuaFuView", .request = {.index = 1}},
    {.name = "QuanMingKuaFuView.templeBossGuide",
     .view = "QuanMingKuaFuView",
     .prepare = pushing<moxproto::m_activity_start_toc>("id: 72"),
     .request = {.index = 1}},
};

}  // namespace
}  // namespace gallery
