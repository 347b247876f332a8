/*
 * Registers the gallery's samples of the rune tower's panels. Each entry names a panel and may add
 * the request it opens with, the tower's map and a step that first brings the local world into a
 * fitting state. Those steps advance the world's clock and push server replies written as text.
 */
#include "gallery/Samples.h"
#include <fmt/format.h>

#include "devserver/core/Server.h"
#include "features/instances/runeTower/InfiniteTowerEvents.h"
#include "proto/rune.pb.h"

namespace gallery {
namespace {

constexpr int64_t TOWER = 660001;

void outwaitAutoFightHint(LocalWorld& world) {
    world.advance(6);
}

/// A result comes at the end of a challenge, over its count-down, which holds the tower's atlas.
void challenge(LocalWorld& world) {
    outwaitAutoFightHint(world);
    // The birth time is the server calendar's present moment, so it leaves no wait before the
    // monsters.
    world.push<moxproto::m_rune_enter_toc>(fmt::format(
        "type: 2 level: 3 monster_born_timestamp: {} challenge_time: 150", world.server().calendar().now()));
    world.settle();
}

void climb(LocalWorld& world) {
    world.advance(1.2);  // the real progress comes first
    // Pushed any earlier, level 9 would be followed by the real progress.
    world.push<moxproto::m_rune_info_toc>("type: 2 level: 9");
}

const Samples runeTowerSamples{
    {.name = "InfiniteTowerView"},
    {.name = "InfiniteTowerView.top", .prepare = climb, .then = [](LocalWorld& world) { world.advance(1.2); }},
    {.name = "InfiniteSkillView", .request = {.options = TowerSkill{95002, false, {2, 10}}}},
    {.name = "TowerStartCountView", .map = TOWER, .prepare = outwaitAutoFightHint, .request = {.data = 3}},
    {.name = "TowerEndCountView", .map = TOWER, .prepare = outwaitAutoFightHint, .request = {.data = 150}},
    {.name = "InfiniteFBResultView",
     .map = TOWER,
     .prepare = challenge,
     .request = {.options = TowerResult{true, {2, 3}}}},
    {.name = "InfiniteFBResultView.loss",
     .map = TOWER,
     .prepare = challenge,
     .request = {.options = TowerResult{false, {2, 3}}}},
};

}  // namespace
}  // namespace gallery
