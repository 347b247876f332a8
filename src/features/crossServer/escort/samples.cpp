/*
 * Feeds the gallery with ready states of the escort panels, by pushing server messages written as
 * protobuf text into a local world. Each entry of the table names a state and how it is reached:
 * by messages, by opening a panel through its registry, or by taps in a panel already shown. The
 * helpers end with a settle, so that what they pushed has been handled before they return.
 */
#include "gallery/Samples.h"
#include "config/InstanceMaps.h"
#include "proto/cross_yabiao.pb.h"
#include "runtime/state/GameGlobal.h"
#include "ui/windows/PanelOpener.h"

namespace gallery {
namespace {

constexpr const char* RUNNING_CART = "task_type: 2 camp_id: 1 pos { tx: 40 ty: 30 } end_time: 1715750000";

// The cart's message carries the type and position that the noCart sample leaves out.
void takeCart(LocalWorld& world) {
    world.push<moxproto::m_cross_yabiao_monster_info_toc>(RUNNING_CART);
    world.push<moxproto::m_cross_yabiao_info_toc>("item { rank_key: 2 rank_val: 4 }");
    world.settle();
}

// The camps come unsorted, and camps 2 and 3 tie at 5200 behind camp 1's 6400.
void rankCamps(LocalWorld& world) {
    world.push<moxproto::m_cross_yabiao_rank_score_toc>(R"(list { camp_id: 2 server_name: "霜原一区" score: 5200 }
        list { camp_id: 1 server_name: "烬原二区" score: 6400 } list { camp_id: 3 server_name: "寒鸦三区" score: 5200 })");
    world.settle();
}

// The countdown's end is relative to the server time: 4503 seconds ahead is 1:15:03.
const Samples escortSamples{
    {.name = "KFEscortInfoView", .map = CROSS_ESCORT_MAP_ID, .open = takeCart},
    {.name = "KFEscortInfoView.noCart",
     .view = "KFEscortInfoView",
     .map = CROSS_ESCORT_MAP_ID,
     .open = pushing<moxproto::m_cross_yabiao_monster_info_toc>("camp_id: 1 end_time: 1715750000")},
    // The banner stands only on the escort's map, which hides the city's icons under it.
    {.name = "KFEscortCountdown",
     .map = CROSS_ESCORT_MAP_ID,
     .open =
         [](LocalWorld&) { PanelRegistry::find("KFEscortCountdown")->open({.data = gameGlobal().serverTime + 4503}); }},
    {.name = "KFEscortRankInfoView", .then = rankCamps},
    {.name = "KFEscortFinishView",
     .prepare = pushing<moxproto::m_cross_yabiao_info_toc>("item { rank_key: 2 rank_val: 4 }")},
    {.name = "DominateView.escort", .view = "DominateView", .then = [](LocalWorld& world) { world.tap("跨服押镖"); }},
    {.name = "DominateView.escortRules",
     .view = "DominateView",
     .then =
         [](LocalWorld& world) {
             // The escort's page has to be chosen first, since the next tap looks for its info
             // button.
             world.tap("跨服押镖");
             world.tap("info");
         }},
    {.name = "KFEscortView.rules", .view = "KFEscortView", .then = [](LocalWorld& world) { world.tap("info"); }},
};

}  // namespace
}  // namespace gallery
