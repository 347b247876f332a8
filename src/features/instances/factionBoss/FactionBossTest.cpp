#include "config/Table.h"
#include "engine/Label.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/DeviceZone.h"
#include "support/EnteredClientTest.h"
#include "support/Sandbox.h"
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

}  // namespace

}  // namespace factionBossTest
