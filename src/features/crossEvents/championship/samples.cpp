/*
 * Lists the championship's views as gallery samples, some opened on a map, some by a pushed server
 * message, and some through a tab followed by taps.
 */
#include "gallery/Samples.h"
#include "config/InstanceMaps.h"
#include "proto/cross_familylol.pb.h"

namespace gallery {
namespace {

constexpr int CHAMPIONSHIP_TAB = 5;

// Settles after the tap so that the rankings are in place before the caller taps one of their own
// tabs.
void toRanks(LocalWorld& world) {
    world.tap("排名奖励");
    world.settle();
}

// A sample whose name carries a suffix names its real view in .view. The loss sample leaves out
// is_win and item_list, which protobuf then reads as false and empty, so it shows a defeat with
// 500 replaced by 260 exp and no items.
const Samples championshipSamples{
    {.name = "CrossConflictInfoView", .map = CROSS_CONFLICT_MAP_ID},
    {.name = "CrossConflictChooseView", .map = CROSS_CONFLICT_MAP_ID},
    {.name = "CrossConflictInfoView2", .map = CROSS_CONFLICT_FINAL_MAP_ID},
    {.name = "CrossConflictResultView",
     .open = pushing<moxproto::m_cross_familylol_round_result_toc>(
         "is_win: true exp: 500 item_list { key: 23501301 val: 250 } item_list { key: 23501401 val: 250 }")},
    {.name = "CrossConflictResultView.loss",
     .view = "CrossConflictResultView",
     .open = pushing<moxproto::m_cross_familylol_round_result_toc>("exp: 260")},
    {.name = "QuanMingKuaFuView.championship",
     .view = "QuanMingKuaFuView",
     .request = {.index = CHAMPIONSHIP_TAB},
     .differsOnReopening = "the bracket is asked for as the page is built, and the rounds of the week's later days are "
                           "drawn on them"},
    {.name = "QuanMingKuaFuView.championshipRanking",
     .view = "QuanMingKuaFuView",
     .request = {.index = CHAMPIONSHIP_TAB},
     .then =
         [](LocalWorld& world) {
             toRanks(world);
             world.tap("王尊帮派");
             world.settle();
         }},
    {.name = "QuanMingKuaFuView.championshipRewards",
     .view = "QuanMingKuaFuView",
     .request = {.index = CHAMPIONSHIP_TAB},
     .then =
         [](LocalWorld& world) {
             toRanks(world);
             world.tap("战区奖励");
             world.settle();
         }},
};

}  // namespace
}  // namespace gallery
