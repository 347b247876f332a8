#include <fmt/format.h>
#include <random>

#include "config/InstanceMaps.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "features/instances/InstanceHooks.h"
#include "gallery/Screen.h"
#include "game/battle/BattleModule.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/Environment.h"
#include "support/WorldTest.h"
#include "ui/windows/PanelOpener.h"

namespace battlefieldCutsTest {
namespace {

using BattlefieldCuts = WorldTest;

/// The connection cut PLAY_DISCONNECTS times (4 by default) on the way into the faction war's battlefield, on the way
/// out of it and in the middle of a fight on it, while the war runs, each chosen at random; the client comes back
/// each time, and no caught error, crash or sanitizer report may come of it.
TEST_F(BattlefieldCuts, TheClientComesBackFromCutsInEntriesLeavesAndFights) {
    std::mt19937_64 chance(environment("SWEEP_SEED", 1));
    const auto upTo = [&](int n) { return static_cast<int>(chance() % n); };
    const auto command = [this](const std::string& line) {
        return domain<devserver::GameMaster>().run(player(), line);
    };
    // Friday at eight: the war runs.
    EXPECT_EQ(command("day 12"), "");
    EXPECT_EQ(command("time 20:00"), "");
    settle();
    const auto comeBack = [&] {
        server().dropConnections();
        ASSERT_TRUE(advanceUntil([] { return screen::findTappable("重连"); })) << screen::whyNotTappable("重连");
        tap("重连");
        ASSERT_TRUE(advanceUntil([] { return gameGlobal().alreadyEnterGame; }));
    };
    const int64_t all = environment("PLAY_DISCONNECTS", 4);
    int entering = 0, leaving = 0, fighting = 0, arrived = 0;
    const auto onWarMap = [] { return gameGlobal().map.mapId == CROSS_FACTION_WAR_MAP_ID; };
    for (int64_t cut = 1; cut <= all && !HasFailure(); ++cut) {
        SCOPED_TRACE(fmt::format("cut {}", cut));
        PanelManager::clearView();
        settle();
        // The new day's recharge gifts open over the hub.
        closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
        while (find("取 消")) tap("取 消");
        if (onWarMap()) {
            if (upTo(2) == 0) {
                BattleModule::setAutoFight(true);
                advance(upTo(40) * 0.1);
                ++fighting;
                comeBack();
                continue;
            }
            instanceHooks().sendQuitMap();
            advance(upTo(20) * 0.02);
            if (upTo(2) == 0) {
                ++leaving;
                comeBack();
                continue;
            }
            (void)advanceUntilOff(CROSS_FACTION_WAR_MAP_ID, 5);
        }
        openPanel(EventType::OPEN_CLOSE_DOMINATE_VIEW);
        advance(0.3);
        if (screen::findTappable("阵营战")) tap("阵营战");
        advance(0.2);
        if (screen::findTappable("进入战场")) tap("进入战场");
        advance(upTo(20) * 0.02);
        // The first entry is let finish, so that the role is seen to arrive at least once.
        if (cut > 1 && upTo(2) == 0) {
            ++entering;
            comeBack();
            continue;
        }
        if (advanceUntilOn(CROSS_FACTION_WAR_MAP_ID, 5)) ++arrived;
        BattleModule::setAutoFight(true);
        advance(upTo(40) * 0.1);
        ++fighting;
        comeBack();
    }
    fmt::print("{} cuts: {} entering, {} leaving, {} fighting; {} arrivals\n", all, entering, leaving, fighting,
               arrived);
    EXPECT_GT(arrived, 0) << "the battlefield let the role in";
}

}  // namespace
}  // namespace battlefieldCutsTest
