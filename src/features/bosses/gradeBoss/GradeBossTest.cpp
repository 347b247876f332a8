/*
 * Checks the rebirth boss on the client alone: server messages are delivered by hand, and the
 * tests read the requests sent and the nodes shown. They cover the entry page, the kill and its
 * claim, leaving the map, and the defeat window. standInTheBossMap gives the role a running time
 * as well as the map, because arrival alone does not open the side panel.
 */
#include <fmt/format.h>

#include "features/instances/InstanceEvents.h"
#include "game/jump/ConfigEvents.h"
#include "game/role/RoleModel.h"
#include "proto/grade_boss.pb.h"
#include "proto/map.pb.h"
#include "support/ActivityDungeonFixture.h"

namespace gradeBossTest {

using namespace moxproto;
using testing::Contains;
using testing::ElementsAre;

namespace {

constexpr int64_t FIRST_REBIRTH_MAP = 620007, SECOND_REBIRTH_MAP = 620008;

class GradeBoss : public ActivityDungeons {
protected:
    void standInTheBossMap() {
        arriveOn(FIRST_REBIRTH_MAP);
        // The countdown is the moment at which the time ends and not a length, so it is reckoned
        // from now().
        deliver<m_map_option_toc>(fmt::format("countdown: {}", now() + 600));
    }
};

TEST_F(GradeBoss, TheEntryShowsTheAssignedBossForTheRolesClass) {
    // Category 2 picks the second caption, "推荐仙力：".
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_category(2); });
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 5});
    EXPECT_THAT(requests(), Contains("m_grade_boss_info_tos"));
    tap("enter");
    EXPECT_THAT(requests(), Contains("m_common_fb_enter_tos fb_map_id: 620001")) << "before any assignment";

    deliver<m_grade_boss_info_toc>(fmt::format("map_id: {} left_times: 0", SECOND_REBIRTH_MAP));
    EXPECT_EQ(textOf("recommend"), "推荐仙力：38000");
    EXPECT_EQ(textOf("reward"), "通关奖励：经验 80010000");
    EXPECT_EQ(textOf("times"), "剩余次数：0");
    EXPECT_TRUE(find("drop11"));
    EXPECT_FALSE(find("drop12")) << "eleven drops";
    tap("今日已挑战");
    // The button of a spent day still sends the entry request, now for the assigned map.
    EXPECT_EQ(requests(), Texts{"m_common_fb_enter_tos fb_map_id: 620008"});

    // If this reply were taken over, its one challenge left would bring back the picture button in
    // place of "今日已挑战".
    deliver<m_grade_boss_info_toc>("map_id: 1 left_times: 1");
    EXPECT_TRUE(find("今日已挑战")) << "a map without a row changes nothing";
}

TEST_F(GradeBoss, AKillIsClaimedThroughABoxThatStaysUntilTheClaimIsAnswered) {
    standInTheBossMap();
    EXPECT_EQ(textOf("kill"), "击杀灵魔真神（0/1）");
    EXPECT_EQ(textOf("exp"), "经验 58329000");
    deliver<m_grade_boss_result_toc>("result: 1");
    EXPECT_EQ(textOf("kill"), "击杀灵魔真神（1/1）");
    EXPECT_TRUE(find("done"));
    EXPECT_THAT(toasts(), Contains("成功击杀，请领取奖励！"));
    tap("closeBtn");
    EXPECT_THAT(toasts(), Contains("您还未领取奖励"));
    ASSERT_TRUE(find("领取奖励"));

    // The new end time resets the kill on the side panel but leaves the claim box open, so the
    // reward can still be taken.
    deliver<m_map_option_toc>(fmt::format("countdown: {}", now() + 500));
    EXPECT_EQ(textOf("kill"), "击杀灵魔真神（0/1）") << "a new time resets the kill";
    EXPECT_FALSE(find("done"));
    tap("三倍奖励");
    EXPECT_EQ(requests(), Texts{"m_grade_boss_fetch_tos type: 2"});
    deliver<m_grade_boss_fetch_toc>();
    EXPECT_FALSE(find("领取奖励"));
}

TEST_F(GradeBoss, AKillBeforeAnyTimeOpensTheSidePanelWithTheKill) {
    arriveOn(FIRST_REBIRTH_MAP);
    EXPECT_FALSE(isOpen("GradeBossMsgView"));
    deliver<m_grade_boss_result_toc>("result: 1");
    ASSERT_TRUE(isOpen("GradeBossMsgView"));
    EXPECT_EQ(textOf("kill"), "击杀灵魔真神（1/1）");
    EXPECT_TRUE(isOpen("GradeBossFetchView"));
}

TEST_F(GradeBoss, LeavingTheMapTakesTheSidePanelAndTheBoxAway) {
    standInTheBossMap();
    deliver<m_grade_boss_result_toc>("result: 1");
    arriveOn(SECOND_REBIRTH_MAP);
    EXPECT_TRUE(isOpen("GradeBossMsgView")) << "from one rebirth-boss map to another";
    // This is no rebirth-boss map, so the side panel closes, and its onClosed rule closes the
    // claim box with it.
    arriveOn(100002);
    EXPECT_FALSE(isOpen("GradeBossMsgView"));
    EXPECT_FALSE(isOpen("GradeBossFetchView"));
}

TEST_F(GradeBoss, ADefeatOffersTheShortcutsOfTheMapLastAskedFor) {
    std::vector<int64_t> jumps;
    listen<EventType::DO_CONFIG_EVENT>(this, [&](const ConfigEventArgs& jump) { jumps.push_back(jump.code.value()); });
    // The role never arrives in a boss map here: the id asked for is what selects the row.
    dispatchEvent<EventType::REQUEST_COMMON_FB_ENTER>({SECOND_REBIRTH_MAP});
    deliver<m_grade_boss_result_toc>("result: 2");
    ASSERT_TRUE(isOpen("GradeBossFinishView"));
    EXPECT_TRUE(shows("胜败乃兵家常事，少侠可从头来过"));
    for (int shortcut = 1; shortcut <= 4; ++shortcut) {
        tap(fmt::format("shortcut{}", shortcut));
        closePanel(EventType::OPEN_CLOSE_FIND_TREASURE_VIEW);  // the one of the four that is built, above the view
    }
    // The row's icons are 3, 4, 1 and 6, and each is looked up in SHORTCUT_JUMPS at one less: 3
    // gives OPEN_TH_PANEL, 1 gives MOUNT.
    EXPECT_THAT(jumps, ElementsAre(ConfigEventConstants::OPEN_TH_PANEL, ConfigEventConstants::FORGE,
                                   ConfigEventConstants::MOUNT, ConfigEventConstants::OPEN_GODSTONE_PENEL));
    tap("closeLoss");
    EXPECT_FALSE(isOpen("GradeBossFinishView"));
}

}  // namespace

}  // namespace gradeBossTest
