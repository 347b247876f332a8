/*
 * Plays the snowman event through taps and checks the requests sent, the texts shown and the
 * panels open. The fixture opens the hub on the snowman page, and the tests go on to the panel
 * from there. A bare requests() call before a tap drops what was recorded so far, so that the next
 * check sees what that tap sent.
 */
#include "features/festival/hub/MiscActivityModel.h"
#include "support/HolidayHubTest.h"

namespace snowTest {

namespace {

using testing::Contains;
using testing::Not;

/// The veteran holds 30 snowflakes and has handed in none today.
class Snow : public HolidayHubTest {
protected:
    void SetUp() override {
        enterWorld();
        openHub(holiday::SNOWMAN);
    }
    static bool snowing() { return isOpen("SnowEffect"); }
};

TEST_F(Snow, SnowHandedInGrowsTheSnowmanOpensABoxAndSnowsForAWhile) {
    tap("前 往");
    settle();
    EXPECT_THAT(panels(), Contains("MakeSnowmanView"));
    EXPECT_EQ(textOf("held"), "30");
    requests();
    // The selector starts on the highest amount, min(100 still accepted, 30 held) = 30, so a plain
    // tap hands in the lot.
    tap("提交");
    settle();
    EXPECT_THAT(requests(), Contains("m_jieri_duixueren_submit_tos submit_num: 30"));
    EXPECT_EQ(textOf("handed"), "30");
    EXPECT_EQ(textOf("held"), "0");
    EXPECT_EQ(MiscActivityModel::getInstance().isRedPoint(holiday::SNOWMAN), true);
    // The snowfall plays once, over everything, and ends by itself.
    EXPECT_TRUE(snowing());
    // The effect closes itself after 15 - 0.5 = 14.5 seconds, so 15 are enough.
    advance(15);
    EXPECT_FALSE(snowing());
    requests();
    tap("box1");
    settle();
    EXPECT_THAT(requests(), Contains("m_jieri_duixueren_fetch_tos id: 1"));
}

TEST_F(Snow, TheBarFillsUpwardsToTheBoxesReached) {
    // Before, the standing bar filled from its left edge, a white sliver the whole height whatever was handed in.
    tap("前 往");
    settle();
    tap("提交");
    settle();
    ASSERT_EQ(textOf("handed"), "30");
    Node* bar = find("bar");
    ASSERT_TRUE(bar);
    ASSERT_FALSE(bar->getChildren().empty());
    const Rect whole = bar->getWorldBox(), fill = bar->getChildren().front()->getWorldBox();
    EXPECT_GT(fill.width, whole.width * 0.8f) << "as wide as its groove";
    EXPECT_NEAR(fill.y, whole.y, 3) << "from the bottom";
    const auto middleOf = [](const char* box) {
        const Rect at = find(box)->getWorldBox();
        return at.y + at.height / 2;
    };
    // The fill takes 0.115 + 0.885 * 30 / 100 = 0.3805 of the bar, the share that also places
    // box2; box3 sits at 0.646.
    EXPECT_NEAR(fill.top(), middleOf("box2"), 4) << "30 handed in reaches the box of 30";
    EXPECT_LT(fill.top(), middleOf("box3") - 20) << "and not that of 60";
}

TEST_F(Snow, TheGiftBagListsTheEventsGoodsAndATouchOutsideClosesIt) {
    tap("前 往");
    settle();
    tap("shop");
    settle();
    ASSERT_TRUE(find("list"));
    EXPECT_TRUE(shows("雪人商店"));
    EXPECT_TRUE(find("购买", 3)) << "the three goods that the event names";
    EXPECT_TRUE(shows("可购买5次"));
    requests();
    tap("购买");
    settle();
    EXPECT_THAT(requests(), Contains(testing::StartsWith("m_shop_buy_tos")));
    // The purchase makes the open popup ask for the shop again, and that reply brings the new
    // count.
    EXPECT_TRUE(shows("可购买4次")) << "what is left of the first goods after one is bought";
    // Outside the popup a touch only closes it.
    requests();
    tap(*find("提交"));
    EXPECT_FALSE(find("list"));
    EXPECT_THAT(requests(), Not(Contains(testing::StartsWith("m_jieri_duixueren_submit_tos"))));
}

}  // namespace

}  // namespace snowTest
