/*
 * Registers the arena's windows as gallery samples, each with the steps that bring a local world
 * into the state to be shown. Entries for the arena's own windows play a named rule to get their
 * data, while the QuanMingKuaFuView ones select a tab by request.
 */
#include "gallery/Samples.h"
#include "features/crossServer/oneVsOne/OneVsOneController.h"

namespace gallery {
namespace {

// CSOneVsOneInfoView picks its layer by comparing the current map with the table's waitMapID, so
// its two samples differ in map as well as in rule.
constexpr int64_t WAIT_MAP = 300003, DUEL_MAP = 300004;
constexpr int HERO_MEET_TAB = 2;

void playing(LocalWorld& world, const char* rule) {
    world.play(rule);
    world.settle();
}

// An entry whose name adds a suffix gives its window in .view.
const Samples oneVsOneSamples{
    {.name = "QuanMingKuaFuView.oneVsOne", .view = "QuanMingKuaFuView", .request = {.index = HERO_MEET_TAB}},
    {.name = "QuanMingKuaFuView.oneVsOneBracket",
     .view = "QuanMingKuaFuView",
     .request = {.index = HERO_MEET_TAB},
     .then = [](LocalWorld& world) { world.tap("排名奖励"); }},
    {.name = "QuanMingKuaFuView.oneVsOneRewards",
     .view = "QuanMingKuaFuView",
     .request = {.index = HERO_MEET_TAB, .data = OneVsOneController::REWARD_VIEW}},
    {.name = "CSOneVsOneInfoView", .map = WAIT_MAP, .then = [](LocalWorld& world) { playing(world, "cross1v1.wait"); }},
    {.name = "CSOneVsOneInfoView.duel",
     .view = "CSOneVsOneInfoView",
     .map = DUEL_MAP,
     .then = [](LocalWorld& world) { playing(world, "cross1v1.duel"); }},
    {.name = "CSOneVsOneRankView",
     .map = WAIT_MAP,
     .prepare = [](LocalWorld& world) { playing(world, "cross1v1.wait"); }},
    {.name = "CSFinishView", .open = [](LocalWorld& world) { playing(world, "cross1v1.won"); }},
    {.name = "CSFinishView.lost",
     .view = "CSFinishView",
     .open = [](LocalWorld& world) { playing(world, "cross1v1.lost"); }},
};

}  // namespace
}  // namespace gallery
