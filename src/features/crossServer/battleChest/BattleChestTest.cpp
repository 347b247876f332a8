#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Travel.h"
#include "game/scene/elements/MyPlayer.h"
#include "proto/cross_collect.pb.h"
#include "proto/cross_server.pb.h"
#include "support/CrossServerFixture.h"
#include "support/WorldTest.h"
#include "tables/crossCollect.h"

namespace battleChestTest {

using namespace moxproto;
using namespace testing;

namespace {

using BattleChest = CrossServerTest;

TEST_F(BattleChest, TheSidePanelCountsTheTimesAndTheChests) {
    standOn(CROSS_CHEST_MAP_ID);
    ASSERT_TRUE(isOpen("CSBattleChestView"));
    // The counts and the way home are never asked for: the counts come as they change.
    EXPECT_EQ(requests(), (Texts{"m_cross_collect_info_tos"}));
    EXPECT_FALSE(shows("返回营地"));
    EXPECT_THAT(texts(), IsSupersetOf({"副本剩余时间:", "BOSS刷新时间:", "40:30:20", "已采集:0/20", "已采集:0/6"}));

    deliver<m_cross_collect_info_toc>(fmt::format("copy_remain_time: {} boss_refresh_time: {} box_refresh_time: {}",
                                                  now() + 1800, now() - 5, now() + 61));
    EXPECT_THAT(texts(), IsSupersetOf({"00:30:00", "00:00:00", "00:01:01"}));
    advance(2.05);
    EXPECT_THAT(texts(), IsSupersetOf({"00:29:58", "00:00:00", "00:00:59"}));
    deliver<m_cross_collect_info_toc>(fmt::format("copy_remain_time: {}", now() + 100));
    EXPECT_TRUE(shows("00:01:40"));

    deliver<m_cross_collect_num_toc>("num1: 2 num2: 5");
    EXPECT_THAT(texts(), IsSupersetOf({"已采集:5/20", "已采集:2/6"}));
    deliver<m_cross_collect_num_toc>("err_code: 17 num2: 9");
    EXPECT_FALSE(shows("9/20"));

    tap("铜宝箱");  // no camp yet: nothing
    deliver<m_cross_server_quit_toc>();
    standOn(100002);
    EXPECT_FALSE(isOpen("CSBattleChestView"));
}

TEST_F(BattleChest, OpeningItEntersTheMap) {
    openPanel(EventType::OPEN_CLOSE_CS_BATTLE_CHEST_VIEW);
    EXPECT_EQ(requests(), Texts{"m_cross_server_enter_tos map_id: 12004"});
    closePanel(EventType::OPEN_CLOSE_CS_BATTLE_CHEST_VIEW);
    EXPECT_EQ(requests(), Texts{});
}

using BattleChestInWorld = WorldTest;

TEST_F(BattleChestInWorld, AChestLinkWalksToTheNearestChestsOfTheCamp) {
    openPanel(EventType::OPEN_CLOSE_CS_BATTLE_CHEST_VIEW);
    ASSERT_TRUE(advanceUntilOn(CROSS_CHEST_MAP_ID));
    settle();
    ASSERT_TRUE(shows("已采集:0/20"));
    tap("铜宝箱");
    const auto points = gameconfig::crossCollect().at(1).copper_collect_point2();
    EXPECT_TRUE(advanceUntil(
        [&points] {
            const Cell here = ElementsManager::justGetMyPlayer()->gridPosition();
            return std::ranges::any_of(points, [here](const auto& point) {
                return getGridDistance(here, {point.x, point.y}) <= 1;
            });
        },
        60));
}

/// The side panel's counts stood at what the local server always said, whatever the role collected.
TEST_F(BattleChestInWorld, AChestCollectedIsCounted) {
    constexpr int64_t COPPER_CHEST = 20000032;
    openPanel(EventType::OPEN_CLOSE_CS_BATTLE_CHEST_VIEW);
    ASSERT_TRUE(advanceUntilOn(CROSS_CHEST_MAP_ID));
    settle();
    ASSERT_THAT(texts(), IsSupersetOf({"已采集:0/20", "已采集:0/6"}));
    GameUtil::findMonsterAndTouch(COPPER_CHEST);
    ASSERT_TRUE(advanceUntil([] { return shows("已采集:1/6"); }, 90)) << text::join(texts(), "|");
    EXPECT_TRUE(shows("已采集:0/20"));
}

/// The side panel showed none collected on each arrival, whatever the role had collected that day, and yesterday's
/// counts after midnight until the next chest: nothing told it the server's counts but a chest collected.
TEST_F(BattleChestInWorld, ItShowsTheDaysCountsOnArrivalAndAnewAsTheDayTurns) {
    player().daily("battleChest.copper") = 3;
    player().daily("battleChest.iron") = 1;
    openPanel(EventType::OPEN_CLOSE_CS_BATTLE_CHEST_VIEW);
    ASSERT_TRUE(advanceUntilOn(CROSS_CHEST_MAP_ID));
    settle();
    EXPECT_THAT(texts(), IsSupersetOf({"已采集:1/20", "已采集:3/6"}));

    setClock("23:59");
    advance(90);
    ASSERT_TRUE(isOpen("CSBattleChestView"));
    EXPECT_THAT(texts(), IsSupersetOf({"已采集:0/20", "已采集:0/6"}));
}

}  // namespace

}  // namespace battleChestTest
