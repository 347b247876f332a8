/*
 * Checks the solo instance's side panel and the reward confirmation through what a player would
 * see and send. Messages from the server are delivered as text, buttons are tapped by name or
 * caption, and the results are read back as toasts, shown texts and outgoing requests. The entry
 * message has to come before a kill message, since it brings the monster list that the kill is
 * counted against. Two of the tests measure boxes instead, to keep the pointing hand and its
 * bubble off the words they accompany.
 */
#include "config/WorldConstants.h"
#include "engine/Node.h"
#include "features/instances/solo/RewardConfirmView.h"
#include "features/instances/solo/SoloEvents.h"
#include "game/role/MultipleReward.h"
#include "proto/copy.pb.h"
#include "support/ChallengeFixture.h"

namespace soloTest {

using namespace moxproto;
using namespace testing;

namespace {

using SoloRules = ChallengeRules;

TEST_F(SoloRules, SoloRewardWaitsForEveryConditionAndIsClaimedOnce) {
    arriveOn(640004);
    // The list reads in threes. The first three are already met, while the last, 52000101, 2, 1,
    // lacks one kill, so the single m_copy_monster_toc below completes it.
    deliver<m_copy_enter_toc>("map_id: 640004 monster_list: [1, 1, 1, 2, 1, 1, 3, 1, 1, 52000101, 2, 1]");
    EXPECT_THAT(textOf("kills"), Not(HasSubstr("白羊守护者")));
    tap("领取奖励");
    EXPECT_EQ(lastToast(), "当前任务未完成，奖励不可领取。");

    deliver<m_copy_monster_toc>("typeid: 52000101");
    EXPECT_TRUE(shows("点击3倍领取"));
    EXPECT_EQ(textOf("cost"), "VIP15可领取多倍");
    tap("fetchBtnMul");
    EXPECT_TRUE(shows("晋升VIP15可领取多倍奖励，是否升级VIP？"));
    tap("cancel");
    EXPECT_EQ(requests(), Texts{});

    // The level goes in before the event, so that whatever answers the event already reads 15.
    changeRole([](auto& attr) { attr.set_free_vip_level(15); });
    dispatchEvent<EventType::GET_SUPER_VIP_INFO>({});
    EXPECT_EQ(textOf("cost"), "200钻石");
    tap("fetchBtnMul");
    EXPECT_EQ(requests(), Texts{"m_copy_reward_tos reward_type: 3"});
    deliver<m_copy_reward_toc>("copy_type: 1");
    EXPECT_FALSE(shows("点击3倍领取"));
    // The button still answers after the claim, but only with a toast.
    tap("领取奖励");
    EXPECT_EQ(lastToast(), "已领取奖励");
}

TEST_F(SoloRules, TheClaimGuideOfTheSidePanelLeavesTheButtonsCaptionReadable) {
    arriveOn(640004);
    deliver<m_copy_enter_toc>("map_id: 640004 monster_list: [52000101, 1, 1]");
    deliver<m_copy_monster_toc>("typeid: 52000101");
    ASSERT_TRUE(shows("点击3倍领取"));
    Node* button = find("fetchBtnMul");
    const Node* caption = find("3倍领取");
    const Node* cost = find("cost");
    ASSERT_TRUE(button && caption && cost);
    const Rect hand = pictureBox(*button, "#common/guidegesture.png");
    // An empty box would overlap nothing, and the checks below could pass with no hand drawn at
    // all.
    ASSERT_FALSE(hand.empty());
    // Less the picture's rim of a pixel.
    EXPECT_FALSE(hand.grown(-1).intersects(caption->getWorldBox()));
    EXPECT_FALSE(hand.grown(-1).intersects(cost->getWorldBox())) << "the cost beneath the button";
}

TEST_F(SoloRules, TheClaimGuideOfTheConfirmationStandsWithinItsWindowClearOfTheCaptionsAndCost) {
    // With this hook answering true the multiple on offer is 5, where the tests above see 3.
    MultipleReward::Hooks::getInstance().isHaveCeleBrationActivity = [] { return true; };
    changeRole([](auto& attr) { attr.set_free_vip_level(15); });
    struct Case {
        RewardConfirmOptions options;
        const char *guide, *button, *caption;
    };
    // The first case is a sweep, whose guide points at the multiple claim; the second has its
    // guide on the plain claim button.
    for (const Case& c : {Case{{640004, true}, "点击5倍领取", "fetchBtnMul", "5倍领取"},
                          Case{{650001, false}, "免费领取", "fetchBtn", "领取奖励"}}) {
        openPanel<EventType::OPEN_CLOSE_DUNGEON_REWARD_VIEW>(c.options);
        ASSERT_TRUE(shows(c.guide));
        // Climbs from the title to the enclosing view. Without such a parent the loop ends on
        // null, which the assertion below catches.
        const Node* window = find("领奖提示");
        while (window && !dynamic_cast<const RewardConfirmView*>(window)) window = window->getParent();
        Node* button = find(c.button);
        const Node* caption = find(c.caption);
        ASSERT_TRUE(window && button && caption) << c.guide;
        const Rect hand = pictureBox(*button, "#common/guidegesture.png");
        Rect bubble = pictureBox(*button, "#common/guidetalkdown.png");
        // The bubble is drawn with one of two pictures, so the second is tried when the first is
        // not there.
        if (bubble.empty()) bubble = pictureBox(*button, "#common/guidetalkleft.png");
        ASSERT_FALSE(hand.empty() || bubble.empty()) << c.guide;
        // Less the picture's rim of a pixel.
        EXPECT_FALSE(hand.grown(-1).intersects(caption->getWorldBox())) << c.guide;
        for (const char* name : {"cost", "exp", "item", "fetchBtn"}) {
            // A name that is absent is passed over, and so is the pointed-at button itself:
            // fetchBtn is a neighbour in the first case and the target in the second.
            const Node* other = find(name);
            if (other && other != button)
                EXPECT_FALSE(bubble.intersects(other->getWorldBox())) << c.guide << " over " << name;
        }
        if (const Node* cost = find("cost")) EXPECT_FALSE(hand.grown(-1).intersects(cost->getWorldBox())) << c.guide;
        const Rect edge = window->getWorldBox();
        EXPECT_GE(bubble.x, edge.x) << c.guide;
        EXPECT_LE(bubble.right(), edge.right()) << c.guide << ": the bubble hangs beyond the window's right edge";
        EXPECT_GE(bubble.y, edge.y) << c.guide;
        closePanel(EventType::OPEN_CLOSE_DUNGEON_REWARD_VIEW);
        frame();
    }
}

TEST_F(SoloRules, ConfirmationOpensWhereThereIsARewardButNoButtonAndStays) {
    arriveOn(640012);
    deliver<m_copy_enter_toc>("map_id: 640012");
    EXPECT_FALSE(shows("奖励"));

    arriveOn(650001);
    deliver<m_copy_enter_toc>("map_id: 650001");
    EXPECT_TRUE(shows("免费领取"));
    tap("closeBtn");
    EXPECT_EQ(lastToast(), "您还未领取奖励！");
    // That this tap still finds its button shows that the refused close left the window open.
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_copy_reward_tos reward_type: 1"});
    arriveOn(MAIN_CITY_MAP_ID);
    EXPECT_EQ(panels(), Texts{});
}

TEST_F(SoloRules, ASweepIsClaimedByKindAndNotIntoAFullBag) {
    MultipleReward::Hooks::getInstance().isHaveCeleBrationActivity = [] { return true; };
    changeRole([](auto& attr) { attr.set_free_vip_level(15); });
    openPanel<EventType::OPEN_CLOSE_DUNGEON_REWARD_VIEW>({640004, true});
    tap("5倍领取");
    // The type is not the multiple: the fivefold claim goes out as 2.
    EXPECT_EQ(requests(), Texts{"m_copy_sweep_tos action_type: 2 map_id: 640004 reward_type: 2"});

    // One slot and one item in it make the bag full.
    bag().setBagGrid(1);
    hold(1, REBIRTH_SCROLL);
    tap("领取奖励");
    EXPECT_TRUE(shows("背包已满，是否打开背包界面清理背包？"));
    EXPECT_THAT(requests(), Not(Contains(StartsWith("m_copy_sweep_tos"))));
}

}  // namespace

}  // namespace soloTest
