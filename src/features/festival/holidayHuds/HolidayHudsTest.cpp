#include "config/InstanceMaps.h"
#include "devserver/domains/Instances.h"
#include "devserver/domains/Maps.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "proto/copy.send.h"
#include "runtime/state/GameGlobal.h"
#include "support/HolidayHubTest.h"
#include "ui/windows/PanelOpener.h"

namespace holidayHudsTest {

namespace {

using testing::Contains;
using testing::Not;

constexpr int64_t NIAN_GUARD = 40000701;

/// The hub is open; its later tabs lie below the fold of its list, so the tests turn to them as a link does.
class HolidayHuds : public HolidayHubTest {
protected:
    void SetUp() override {
        enterWorld();
        openHub();
    }
};

TEST_F(HolidayHuds, TheNianBeastsPageEntersItsInstanceWhosePanelFollowsTheWavesAndItsBombsReachTheBar) {
    openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.id = 111});
    settle();
    requests();
    tap("进入副本");
    ASSERT_TRUE(advanceUntilOn(BOMB_MAP_ID));
    settle();
    EXPECT_THAT(panels(), Not(Contains("MiscActivityView")));
    EXPECT_TRUE(shows("剩余时间："));
    EXPECT_TRUE(shows("怪物波数："));
    EXPECT_TRUE(shows("1/3"));
    EXPECT_TRUE(shows("4/4"));
    EXPECT_EQ(MiscActivityModel::getInstance().getBombItems().size(), 1u);

    // The bomb is a round button with its name beneath, as the bar's other bombs: before, its name was a second
    // round button laid half over the first, over the count and the skill below.
    Node* bomb = find("bombbtn1");
    ASSERT_TRUE(bomb);
    const Rect icon = pictureBox(*bomb, "moduleImgs/activity/bomb_icon.png"),
               name = pictureBox(*bomb, "moduleImgs/activity/bomb.png");
    ASSERT_GT(icon.width, 0);
    ASSERT_GT(name.width, 0);
    EXPECT_LE(name.top(), icon.y + icon.height / 4) << "beneath the icon";
    EXPECT_LE(name.width, icon.width + 1);
    EXPECT_LT(name.height, icon.height / 2) << "a caption";
}

// Each wave is told as it comes: before, the panel went on reading the wave just cleared, "0/4", while the next one's
// six guards stood, until the first of them fell.
TEST_F(HolidayHuds, TheNianBeastsPanelTellsOfTheNextWaveAsItComes) {
    openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.id = 111});
    settle();
    tap("进入副本");
    ASSERT_TRUE(advanceUntilOn(BOMB_MAP_ID));
    settle();
    ASSERT_TRUE(shows("4/4"));
    auto& copy = *domain<devserver::Maps>().copyOf(player());
    const devserver::InstanceRun* run = domain<devserver::Instances>().runOf(player());
    ASSERT_TRUE(run);
    for (int guard = 0; guard < 4; ++guard) killOnServer(copy, NIAN_GUARD);
    ASSERT_TRUE(advanceUntil([run] { return run->wave == 2; }, 10));
    settle();
    EXPECT_TRUE(shows("2/3"));
    EXPECT_TRUE(shows("6/6"));
}

/// The Nian beast's row of the instance table had stood on the secret-treasure map: its instance, under another
/// name, was entered at will.
TEST_F(HolidayHuds, TheNianBeastsInstanceIsEnteredOnceADayAsTheOtherHolidayInstances) {
    openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.id = 111});
    settle();
    tap("进入副本");
    ASSERT_TRUE(advanceUntilOn(BOMB_MAP_ID, 3));
    settle();
    EXPECT_TRUE(shows("年兽来袭")) << "the map's title, as the hub's tab names it";
    send::m_copy_quit_tos();
    ASSERT_TRUE(advanceUntil([] { return gameGlobal().map.mapId != BOMB_MAP_ID; }, 3));
    settle();

    send::m_copy_enter_tos(BOMB_MAP_ID);
    EXPECT_FALSE(advanceUntilOn(BOMB_MAP_ID, 3));
}

TEST_F(HolidayHuds, TheHuntPagesShowTheirRulesKillsAndEntries) {
    openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.id = 104});
    settle();
    EXPECT_TRUE(shows("今日已击杀怪物数量："));
    EXPECT_TRUE(shows("0 / 20")) << "none taken on today";
    EXPECT_TRUE(shows("落霞原"));

    // The rabbit god comes in the evening: its entry waits.
    openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.id = 110});
    settle();
    requests();
    tap("进入副本");
    EXPECT_THAT(requests(), Not(Contains("m_copy_enter_tos map_id: 400007")));

    openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.id = 105});
    settle();
    requests();
    tap("进入副本");
    EXPECT_THAT(requests(), Contains("m_copy_enter_tos map_id: 400006"));
    ASSERT_TRUE(advanceUntilOn(HOLIDAY_BIG_BOSS_MAP_ID));
    settle();
    EXPECT_TRUE(shows("剩余时间："));
    EXPECT_TRUE(shows("击杀"));
}

TEST_F(HolidayHuds, TheInstancePagesRewardsStandCentredBetweenTheirCaptionAndTheEntry) {
    // The big boss's five rewards take two rows: before, the grid grew upward from its left foot at the page's middle,
    // over the caption and the banner.
    for (const int id : {105, 110}) {
        openPanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.id = id});
        settle();
        const Node* caption = find("副本奖励");
        const Node* rewards = find("rewards");
        const Node* enter = find("进入副本");
        ASSERT_TRUE(caption && rewards && enter) << id;
        const Rect grid = rewards->getWorldBox();
        EXPECT_GT(grid.height, 0) << id;
        EXPECT_LE(grid.top(), caption->getWorldBox().y) << id;
        EXPECT_GE(grid.y, enter->getWorldBox().top()) << id;
        EXPECT_NEAR(grid.center().x, caption->getWorldBox().center().x, 1) << id;
    }
}

}  // namespace

}  // namespace holidayHudsTest
