#include "base/Text.h"
#include "config/Table.h"
#include "config/derived/Activities.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "engine/Label.h"
#include "features/instances/factionBoss/FactionBossModel.h"
#include "game/scene/ElementsManager.h"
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

/// On its map in its window: the veteran, of the level its rules ask.
class FactionBossOnItsMap : public WorldTest {
protected:
    static constexpr int64_t MAP = 920001, CHI = 92000101, HOUTU = 92000102, GOUMANG = 92000103;

    void SetUp() override {
        WorldTest::SetUp();
        setClock("20:05");
        world().goTo(MAP);
        ASSERT_TRUE(advanceUntilOn(MAP, 5));
        settle();
    }
    devserver::MapCopy& here() { return *domain<devserver::Maps>().copyOf(player()); }
    bool standsOnServer(int64_t typeId) {
        return std::ranges::any_of(here().monsters, [typeId](const auto& each) {
            return each.second.typeid_() == typeId && each.second.hp() > 0;
        });
    }
    /// The progress panel's line of the boss of that name.
    std::string lineOf(const std::string& name) {
        for (const char* line : {"boss1", "boss2", "boss3"}) {
            if (textOf(line).find(name) != std::string::npos) return textOf(line);
        }
        return "";
    }
    static bool shown(int64_t typeId) {
        return std::ranges::any_of(ElementsManager::getAllMonsterCache(), [typeId](const auto& each) {
            return each.second->mdata.typeid_ == typeId && !each.second->isDead;
        });
    }
};

// The map's hints say that 魑 comes once 后土 has fallen: until then it is not on the map and the panel names it
// waiting; 句芒's fall brings nothing. A copy that opens again in the window has it as it stood.
TEST_F(FactionBossOnItsMap, TheGreatBossComesOnlyOnceHoutuHasFallen) {
    EXPECT_TRUE(standsOnServer(HOUTU));
    EXPECT_TRUE(standsOnServer(GOUMANG));
    EXPECT_FALSE(standsOnServer(CHI)) << "魑 stood there from the window's start";
    EXPECT_EQ(lineOf("后土"), "击杀：后土（可击杀）");
    EXPECT_EQ(lineOf("句芒"), "击杀：句芒（可击杀）");
    EXPECT_EQ(lineOf("魑"), "击杀：魑（等待刷新）");

    killOnServer(here(), GOUMANG);
    settle();
    EXPECT_FALSE(standsOnServer(CHI));
    EXPECT_EQ(lineOf("句芒"), "击杀：句芒（已击杀）");
    EXPECT_EQ(lineOf("魑"), "击杀：魑（等待刷新）");

    killOnServer(here(), HOUTU);
    settle();
    EXPECT_TRUE(standsOnServer(CHI));
    EXPECT_TRUE(advanceUntil([] { return shown(CHI); }, 2));
    EXPECT_EQ(lineOf("后土"), "击杀：后土（已击杀）");
    EXPECT_EQ(lineOf("魑"), "击杀：魑（可击杀）");

    ASSERT_TRUE(comeBackAfterItCloses(MAP));
    settle();
    EXPECT_TRUE(standsOnServer(CHI));
    EXPECT_FALSE(standsOnServer(HOUTU));
    killOnServer(here(), CHI);
    settle();
    EXPECT_EQ(lineOf("魑"), "击杀：魑（已击杀）");
}

}  // namespace

}  // namespace factionBossTest
