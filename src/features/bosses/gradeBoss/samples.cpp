#include <map>

#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "features/bosses/gradeBoss/GradeBossEvents.h"
#include "gallery/Samples.h"
#include "proto/grade_boss.pb.h"
#include "ui/windows/PanelOpener.h"

namespace gallery {
namespace {

constexpr int64_t REBIRTH_BOSS_MAP = 620007;

void timeAndKill(LocalWorld& world) {
    tellTimeLeft(world, 600);
    world.push<moxproto::m_grade_boss_result_toc>("result: 1");
    world.settle();
}

/// The boss of the challenge falls to the role's blows on the server, which wins the run and tells the kill, and so
/// the claim opens; once it has fallen, a later opening opens the claim as that news did.
void killTheBoss(LocalWorld& world) {
    auto& monsters = world.domain<devserver::Monsters>();
    devserver::MapCopy& copy = *world.domain<devserver::Maps>().copyOf(world.player());
    bool fell = false;
    for (const auto& each : std::map(copy.monsters)) {
        if (!monsters.canBeFought(each.first)) continue;
        monsters.provoke(each.first, world.player());
        monsters.kill(copy, each.first);
        fell = true;
    }
    if (!fell) PanelRegistry::find("GradeBossFetchView")->open();
    LocalWorld::settle();
}

const Samples gradeBossSamples{
    {.name = "BossFBView.rebirth", .view = "BossFBView", .request = {.index = 5}},
    {.name = "GradeBossMsgView", .map = REBIRTH_BOSS_MAP, .open = timeAndKill, .tolerated = COMBAT_TEXT},
    // The challenge of the day, taken as the hall's button takes it, and won on the server.
    {.name = "GradeBossFetchView",
     .prepare = enterInstance(REBIRTH_BOSS_MAP),
     .open = killTheBoss,
     .tolerated = COMBAT_TEXT},
    {.name = "GradeBossFinishView", .request = {.options = GradeBossResult{.isWin = false}}},
    {.name = "GradeBossFinishView.win",
     .view = "GradeBossFinishView",
     .request = {.options = GradeBossResult{.isWin = true}}},
};

}  // namespace
}  // namespace gallery
