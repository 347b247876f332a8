#include <cstdlib>

#include "devserver/domains/Maps.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "support/ChallengeFixture.h"
#include "support/StandingMonsters.h"

namespace fieldBossInWorldTest {

namespace {

// 九尾妖狐 is reached by teleporting to its entry map and walking on into 归墟二层, to its cell there.
constexpr int64_t BOSS_MAP = 800006;
constexpr Cell BOSS_CELL{30, 30};
constexpr int FIELD_TAB = 6;

using FieldBossInWorld = ChallengePlay;

bool nearTheBoss() {
    const Cell here = ElementsManager::getMyPlayer().gridPosition();
    return gameGlobal().map.mapId == BOSS_MAP && std::abs(here.x - BOSS_CELL.x) <= 3 &&
           std::abs(here.y - BOSS_CELL.y) <= 3;
}

TEST_F(FieldBossInWorld, TheTransferTeleportsToTheEntryMapAndWalksOnToTheBoss) {
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = FIELD_TAB});
    ASSERT_TRUE(advanceUntil([] { return !textOf("bossName").empty(); }));
    EXPECT_EQ(textOf("bossName"), "镇塔魔将 Lv.210") << "the strongest first, reached through an NPC";
    tap("九尾妖狐");
    EXPECT_EQ(textOf("bossName"), "九尾妖狐 Lv.190");
    // The third row's: 镇塔魔将 and 神殿之主 stand above it.
    tap("传  送", 3);
    ASSERT_TRUE(advanceUntil(nearTheBoss, 60))
        << "at " << currentMap() << " " << ElementsManager::getMyPlayer().gridPosition().x << ","
        << ElementsManager::getMyPlayer().gridPosition().y;
}

TEST_F(FieldBossInWorld, TheBossLevelsCountTheBossesThatTheirMapsPlaceUntilTheyDie) {
    constexpr int64_t SECOND_FLOOR = 700002, MAGMA_GIANT = 70000203;
    static constexpr int BOSS_LEVELS_TAB = 7;
    const auto countsOfTheGiant = [] {
        openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = BOSS_LEVELS_TAB});
        settle();
        tap("70级BOSS");
        const std::string counts = textOf("maps");
        closePanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
        return counts;
    };
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = BOSS_LEVELS_TAB});
    settle();
    EXPECT_TRUE(shows("1转BOSS")) << "the bosses of level 110 and more by their rebirth tier";
    EXPECT_FALSE(shows("0转BOSS"));
    closePanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
    // 蚩尤陵一层 places no boss; 镇魔塔一层 has the bounty's 魔甲虫 of level 70.
    EXPECT_EQ(countsOfTheGiant(), "蚩尤陵二层剩余数量1只传 送镇魔塔一层剩余数量1只传 送");

    domain<devserver::Maps>().moveTo(player(), SECOND_FLOOR);
    ASSERT_TRUE(advanceUntilOn(SECOND_FLOOR));
    settle();
    ASSERT_TRUE(standing(MAGMA_GIANT));
    devserver::MapCopy* copy = domain<devserver::Maps>().copyOf(player());
    ASSERT_TRUE(copy);
    killOnServer(*copy, MAGMA_GIANT);
    settle();
    EXPECT_EQ(countsOfTheGiant(), "蚩尤陵二层剩余数量0只传 送镇魔塔一层剩余数量1只传 送");
}

}  // namespace

}  // namespace fieldBossInWorldTest
