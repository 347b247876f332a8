/*
 * Runs idle practice against the development server: the role is placed on the map, time is
 * advanced, and the envoy's panel is read as a player would see it. The server counts the
 * practised seconds and the store; the panel shows them from the report it requests when it is
 * built. Each check therefore follows a fresh talk with the envoy.
 */
#include <gmock/gmock.h>

#include "config/MapGrid.h"
#include "config/Table.h"
#include "config/WorldConstants.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "game/scene/Travel.h"
#include "runtime/screen/PanelManager.h"
#include "support/WorldTest.h"
#include "tables/guaji.h"
#include "tables/levelVO.h"

namespace idleExpInWorldTest {

using testing::AnyOf;
using testing::Contains;

namespace {

/// The veteran, at VIP 3, may practise four hours a day.
class IdleExpInWorld : public WorldTest {
protected:
    /// Stands the role on a walkable cell of the main city, in its safe area or out of it.
    void standInCity(bool safe) {
        const MapGrid& grid = *MapGrid::ofMap(MAIN_CITY_MAP_ID);
        // The first fitting cell in row order is taken, so the role stands on the same cell in
        // each run.
        for (int y = 0; y < grid.rows(); ++y)
            for (int x = 0; x < grid.columns(); ++x)
                if (grid.isWalkable({x, y}) && grid.isSafe({x, y}) == safe) {
                    domain<devserver::Maps>().place(player(), {x, y});
                    return settle();
                }
        // FAIL leaves only this helper, and the test that called it runs on.
        FAIL() << "no such cell";
    }

    void talkToEnvoy() {
        // Panels left from an earlier talk are cleared first, so that the envoy's panel is built
        // anew and asks for a new report.
        PanelManager::clearView();
        GameUtil::openNpcTalk(gameconfig::guaji().at(1).npcId());
        settle();
    }

    devserver::Roles& roles() { return domain<devserver::Roles>(); }
    int64_t gold() { return devserver::Roles::money(player(), MONEY_TYPE_GOLD); }
    int64_t step() {
        return gameconfig::levelVO().at(devserver::Roles::of(player()).attr().level()).onlinePracticeExp();
    }
};

TEST_F(IdleExpInWorld, TheSafeAreaStoresAStepEverySixthSecondAndTheEnvoyPaysItOutOnceOrManyTimesForDiamonds) {
    standInCity(true);
    // Twelve whole seconds are practised, giving steps at the 6th and the 12th; the half second
    // keeps the check away from the edge of a tick.
    advance(12.5);
    talkToEnvoy();
    EXPECT_EQ(textOf("exp"), std::to_string(2 * step()) + "经验");
    // Four hours are 14400 seconds, and 14400 - 12 = 14388 is 3:59:48. The two lower values allow
    // for seconds that pass while the panel opens.
    EXPECT_THAT(textOf("time"), AnyOf("3小时59分钟48秒", "3小时59分钟47秒", "3小时59分钟46秒"));

    // Out of the safe area the store stays as it is.
    standInCity(false);
    advance(12.5);
    talkToEnvoy();
    EXPECT_EQ(textOf("exp"), std::to_string(2 * step()) + "经验");

    // Threefold, for the price units of the store, and then nothing is left to claim.
    roles().change(player(), [](moxproto::p_role_detail& role) { role.mutable_attr()->set_gold(0); });
    tap("triple");
    EXPECT_EQ(textOf("exp"), std::to_string(2 * step()) + "经验") << "refused for want of diamonds";
    // Division rounded up, for units of 120000: a store of 120001 gives 240000 / 120000 = 2 units,
    // and at 2 diamonds a unit the triple claim costs 4.
    const int64_t units = (2 * step() + 119999) / 120000;
    roles().addMoney(player(), MONEY_TYPE_GOLD, 100);
    const int64_t before = devserver::Roles::of(player()).attr().exp();
    tap("triple");
    EXPECT_THAT(toasts(), Contains("领取经验成功"));
    EXPECT_EQ(gold(), 100 - units * 2);
    // The granted claim is followed by a new report from the server, which writes the text with
    // its unit again.
    EXPECT_EQ(textOf("exp"), "0经验");
    EXPECT_EQ(devserver::Roles::of(player()).attr().exp(), before + 3 * 2 * step());
    // An empty store is refused even for the free claim.
    tap("free");
    EXPECT_THAT(toasts(), Contains("尚未达成领取条件"));
}

TEST_F(IdleExpInWorld, AFullStoreStopsThePracticeAndItsTime) {
    // The storage holds 1000, which the role's second step reaches or passes, and the server cuts
    // it off there. Twelve of the 24 seconds then count as practised.
    config::substitute(gameconfig::guaji,
                       "onlineId,max_exp,perExp,fee_rate2,fee_rate3,map,npcId,v3Time\n1,1000,120000,1,2,100002,5100314,"
                       "14400\n");
    standInCity(true);
    advance(24.5);
    talkToEnvoy();
    EXPECT_EQ(textOf("exp"), "1000经验");
    EXPECT_THAT(textOf("time"), AnyOf("3小时59分钟48秒", "3小时59分钟47秒", "3小时59分钟46秒"))
        << "the time stood still once the store was full";
}

TEST_F(IdleExpInWorld, ARoleBelowTheLevelStoresNothing) {
    // One level below the least that practises, so the server's tick passes the role over although
    // it stands in the safe area.
    roles().setLevel(player(), 29);
    standInCity(true);
    advance(12.5);
    talkToEnvoy();
    EXPECT_EQ(textOf("exp"), "0经验");
}

}  // namespace

}  // namespace idleExpInWorldTest
