/*
 * Lists the gallery's samples of the flag battle's panels, with the map, messages or tap that each
 * needs to have something to show.
 */
#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "gallery/Samples.h"
#include "proto/cross_gvg.pb.h"

namespace gallery {
namespace {

constexpr int FLAG_BATTLE_TAB = 4;
/// Kept by the model without opening anything, for the rankings opened bare.
const std::string GVG_RANKING = [] {
    // Twelve guilds are two more than the final ranking shows, so its cut is visible. Power and
    // score fall with the place, from 3900000 and 570 for the first to 2800000 and 240 for the
    // twelfth.
    std::string ranking = "kind: 3";
    for (int place = 1; place <= 12; ++place)
        ranking += fmt::format(
            R"( rank_list {{ rank: {0} family_id: {0} server_name: "S{0}" family_name: "帮派{0}" owner_name: "帮主{0}" )"
            "owner_power: {1} score: {2} }}",
            place, 4'000'000 - place * 100'000, 600 - place * 30);
    return ranking;
}();

// Must stay below GVG_RANKING, as objects in one source file are initialised in the order of their
// definitions.
const Samples gvgSamples{
    {.name = "CrossGVGInforView", .map = CROSS_GVG_MAP_ID},
    {.name = "CheckOutCrossGVGRankView", .prepare = pushing<moxproto::m_cross_gvg_rank_toc>(GVG_RANKING)},
    {.name = "CrossGVGRankView", .prepare = pushing<moxproto::m_cross_gvg_rank_toc>(GVG_RANKING)},
    {.name = "QuanMingKuaFuView.flagBattle", .view = "QuanMingKuaFuView", .request = {.index = FLAG_BATTLE_TAB}},
    {.name = "MapPanel.flagBattle",
     .view = "MapPanel",
     .map = CROSS_GVG_MAP_ID,
     .open = [](LocalWorld& world) { world.tap("旗帜信息"); }},
};

}  // namespace
}  // namespace gallery
