#include "base/Text.h"
#include "config/Table.h"
#include "config/derived/Activities.h"
#include "devserver/domains/GameMaster.h"
#include "engine/Label.h"
#include "features/instances/factionBoss/FactionBossModel.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/DeviceZone.h"
#include "support/EnteredClientTest.h"
#include "support/Sandbox.h"
#include "support/WorldTest.h"
#include "tables/activity.h"
#include "ui/basics/Colors.h"

namespace factionBossTest {

namespace {

using FactionBoss = EnteredClientTest;

TEST_F(FactionBoss, TheEntryWindowIsMetInTheHoursOfTheServersClock) {
    config::substitute(gameconfig::activity,
                       "id,actName,actType,startTime,endTime,actMapId\n79,阵营BOSS,1,20:00:00,21:00:00,920001\n");
    const DeviceZone zone("UTC0");  // the server's 20:00 is the device's 12:00
    const int64_t noon = TEST_START_TIME;
    const struct {
        int64_t at;
        bool met;
    } cases[] = {{noon + 8 * 3600 - 1, false},
                 {noon + 8 * 3600, true},
                 {noon + 9 * 3600, true},
                 {noon + 9 * 3600 + 1, false},
                 {noon + 16 * 3600 + 1800, false}};  // 20:30 on the device, the next day's 04:30 on the server
    for (const auto& each : cases) {
        gameGlobal().serverTime = each.at;
        openPanel(EventType::OPEN_CLOSE_FACTION_BOSS_VIEW);
        frame();
        Node* found = find("20:00:00-21:00:00");
        ASSERT_TRUE(found) << testing::PrintToString(texts());
        const Label* window = nullptr;
        found->forEachNode([&window](Node& node) {
            if (!window) window = dynamic_cast<Label*>(&node);
        });
        ASSERT_TRUE(window) << each.at - noon;
        EXPECT_EQ(window->getStyle().color, ui::metColor(each.met)) << each.at - noon;
        closePanel(EventType::OPEN_CLOSE_FACTION_BOSS_VIEW);
        frame();
    }
}

/// The faction boss's map asks the level that its activity and its rules name, 200, of whoever comes in by its panel.
class FactionBossInWorld : public WorldTest {
protected:
    void SetUp() override { enterWorld({.veteran = false, .level = 150}); }
};

TEST_F(FactionBossInWorld, ARoleBelowTheLevelOfItsRulesIsShownTheLevelAndKeptOut) {
    constexpr int64_t FACTION_BOSS_MAP = 920001;
    const auto activity = gameconfig::activityById().at(FACTION_BOSS_ACTIVITY_ID);
    ASSERT_EQ(activity.actMapId(), FACTION_BOSS_MAP);
    const std::string level = text::number(activity.level()) + "级";
    setClock("20:05");
    const int64_t home = gameGlobal().map.mapId;

    openPanel(EventType::OPEN_CLOSE_FACTION_BOSS_VIEW);
    frame();
    EXPECT_THAT(texts(), testing::Contains(level));
    EXPECT_TRUE(shows("200级以上玩家均可参与"));
    tap("进入地图");
    settle();
    EXPECT_THAT(toasts(), testing::Contains("人物等级不足"));
    advance(1);
    EXPECT_EQ(gameGlobal().map.mapId, home) << "a role of level 150 came onto the level-200 battlefield";

    EXPECT_EQ(domain<devserver::GameMaster>().run(player(), "level 200"), "");
    settle();
    openPanel(EventType::OPEN_CLOSE_FACTION_BOSS_VIEW);
    frame();
    tap("进入地图");
    EXPECT_TRUE(advanceUntilOn(FACTION_BOSS_MAP, 5));
}

}  // namespace

}  // namespace factionBossTest
