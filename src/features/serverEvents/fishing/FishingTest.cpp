/*
 * Plays the server by hand: each test taps the panel, delivers replies as text and checks the
 * requests sent, the nodes in sight and the model. The fixture opens the pond at three casts for
 * the day, which is where the expected counts start. Calling requests() hands over what was sent
 * since the last call, so a bare call discards the requests a test does not care about.
 */
#include "engine/Node.h"
#include "features/serverEvents/fishing/FishingModel.h"
#include "features/serverEvents/fishing/FishingViews.h"
#include "proto/hefu_fish.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/PicturesAhead.h"
#include "support/RoleStates.h"

namespace fishingTest {

using namespace moxproto;
using testing::Contains;
using testing::Not;

namespace {

/// The pond open, with diamonds and bound diamonds that together pay for a hundred casts.
class Fishing : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // 700000 and 20000 make 720000, exactly the price of a hundred casts; one bound diamond
        // less is already too little.
        setDiamonds(700000, 20000);
        openPanel(EventType::OPEN_CLOSE_FISHING_VIEW);
        EXPECT_EQ(requests(), Texts{"m_hefu_fish_info_tos"});
        // A day and five seconds are left, so the panel must round up to two days: (86405 + 86399)
        // / 86400 = 2.
        deliver<m_hefu_fish_info_toc>("daily_times: 3 type: 1 end_time: " +
                                      std::to_string(gameGlobal().serverTime + 86400 + 5));
    }

    static bool visible(std::string_view name) {
        const Node* node = find(name);
        return node && node->isVisible();
    }
    static int64_t casts() { return *FishingModel::getInstance().daily_times; }
};

TEST_F(Fishing, TheCastsOfTheDayGrowByEachAnsweredCastAndOnlyOneOrTenShowTheLine) {
    EXPECT_EQ(textOf("count"), "3");
    EXPECT_TRUE(shows("2天"));
    // A pond of type 1 lists the rewards of type 2, one for 500 casts first.
    EXPECT_TRUE(shows("500"));
    EXPECT_FALSE(visible("rod"));
    tap("钓鱼10次");
    EXPECT_EQ(requests(), Texts{"m_hefu_fish_do_tos type: 2"});
    deliver<m_hefu_fish_do_toc>("type: 2");
    // The reply names only the kind of cast, so the ten are added on the client: 3 + 10 = 13.
    EXPECT_EQ(casts(), 13);
    EXPECT_TRUE(visible("rod"));
    deliver<m_hefu_fish_event_toc>("type: 1 rewards { key: 2000754 val: 1 }");
    EXPECT_FALSE(visible("rod"));
    EXPECT_THAT(panels(), Contains("FishingRewardView"));
    // The catch view has to be closed first, since a further catch is not shown while one is open.
    tap("确 认");

    tap("钓鱼100次");
    deliver<m_hefu_fish_do_toc>("type: 3");
    EXPECT_EQ(casts(), 113);
    EXPECT_FALSE(visible("rod"));
    // After a hundred casts a fish to reel in changes nothing; a catch shows its view alone.
    deliver<m_hefu_fish_event_toc>("type: 2");
    // The last cast was of kind 3, so the bite is ignored and neither the gauge nor the water
    // appears.
    EXPECT_FALSE(visible("gauge"));
    deliver<m_hefu_fish_event_toc>("type: 3 rewards { key: 2000754 val: 40 }");
    EXPECT_THAT(panels(), Contains("FishingRewardView"));
    EXPECT_FALSE(visible("water"));
}

/// The pond not yet open.
using FishingAhead = ClientTest;

// The rewards' casts are drawn in a loose picture beside the atlas, which the list of the day's rewards waited for.
TEST_F(FishingAhead, AnOpenerHasTheRewardsDigitsDecodedAhead) {
    offerFromAnOpener(EventType::OPEN_CLOSE_FISHING_VIEW);
    EXPECT_TRUE(decodedAhead(FishingView::REWARD_DIGITS));
}

TEST_F(Fishing, ACastNeedsItsPriceInDiamondsAndBoundDiamondsTogether) {
    tap("钓鱼100次");
    EXPECT_EQ(requests(), Texts{"m_hefu_fish_do_tos type: 3"});
    setDiamonds(700000, 19999);
    tap("钓鱼100次");
    EXPECT_EQ(requests(), Texts{});
    // The panel checks for a cast under way before it checks the price, so this toast also shows
    // that a request still without its reply does not count as fishing.
    EXPECT_THAT(toasts(), Contains("钻石不够"));
}

TEST_F(Fishing, AnUntouchedGaugeEmptiesInTenSecondsAndSendsAFailureOnce) {
    tap("钓鱼1次");
    requests();
    deliver<m_hefu_fish_event_toc>("type: 2");
    EXPECT_TRUE(visible("gauge"));
    // The gauge loses 0.5 every 0.1 seconds from 50, so it needs a hundred ticks. After 9.8
    // seconds a little is left, and the next 0.4 seconds carry it past the end.
    advance(9.8);
    EXPECT_EQ(requests(), Texts{});
    advance(0.4);
    // A false succ is the field's default and so does not appear in the request's text.
    EXPECT_EQ(requests(), Texts{"m_hefu_fish_struggle_tos"});
    EXPECT_FALSE(visible("gauge"));
    // Twenty more tick lengths pass, to prove that the timer stopped with the first result.
    advance(2);
    EXPECT_EQ(requests(), Texts{});
}

TEST_F(Fishing, TheReelHintsBubbleLeavesTheCastButtonsAndTheirPricesInSight) {
    tap("钓鱼1次");
    deliver<m_hefu_fish_event_toc>("type: 2");
    const Node* words = find("连击收杆");
    ASSERT_TRUE(words && words->isVisible());
    // The words are found by their text; their parent is the bubble, whose world box can be
    // compared with nodes under other parents.
    const Rect bubble = words->getParent()->getWorldBox();
    for (const char* beside : {"cast1", "cast1Price", "cast1Gold", "cast10", "cast10Price", "cast10Gold", "cast100",
                               "cast100Price", "cast100Gold", "gauge"})
        EXPECT_FALSE(bubble.intersects(find(beside)->getWorldBox())) << beside;
}

TEST_F(Fishing, TappingFillsTheGaugeOnceAndTheReelTakesNoMoreTaps) {
    tap("钓鱼1次");
    requests();
    deliver<m_hefu_fish_event_toc>("type: 2");
    // Five pulls of 10 lead from 50 to exactly 100. A single drain tick between them would leave
    // 99.5 and no result.
    for (int pulls = 0; pulls < 5; ++pulls) tap("收杆");
    EXPECT_EQ(requests(), Texts{"m_hefu_fish_struggle_tos succ: true"});
    EXPECT_FALSE(visible("reel"));

    deliver<m_hefu_fish_struggle_toc>("succ: true rewards { key: 2000755 val: 2 val2: 1 }");
    EXPECT_THAT(panels(), Contains("FishingRewardView"));
    // A second catch while the first is shown is not shown.
    deliver<m_hefu_fish_struggle_toc>("succ: false rewards { key: 2000691 val: 9 }");
    EXPECT_THAT(texts(), Not(Contains("9")));
}

TEST_F(Fishing, ThePlayersRecordsArePickedByNameNewestFirst) {
    const std::string me = myRole().role_name();
    tap("钓鱼记录");
    EXPECT_EQ(requests(), Texts{"m_hefu_fish_record_tos"});
    // The replies come out of order, and the player's own record lies between two of another's, so
    // both the sorting and the picking by name are exercised.
    deliver<m_hefu_fish_record_toc>(
        "logs { role_name: \"渔翁\" mtime: 100 type_id: 2000755 } "
        "logs { role_name: \"" +
        me +
        "\" mtime: 50 type_id: 2000754 } "
        "logs { role_name: \"渔翁\" mtime: 300 type_id: 2000691 }");
    const auto& model = FishingModel::getInstance();
    ASSERT_EQ(model.getAllHistoryData().size(), 3u);
    EXPECT_EQ(model.getAllHistoryData().front().mtime, 300);
    ASSERT_EQ(model.getMyHistoryData().size(), 1u);
    EXPECT_TRUE(shows("渔翁"));
    tap("我的记录");
    EXPECT_FALSE(shows("渔翁"));

    // Now no record bears the player's name, so the own list is empty and its notice must show.
    deliver<m_hefu_fish_record_toc>("logs { role_name: \"渔翁\" mtime: 100 type_id: 2000755 }");
    tap("我的记录");
    EXPECT_TRUE(shows("当前未产生钓鱼记录"));
}

TEST_F(Fishing, APondThatHasClosedHasNoDaysLeft) {
    // The days left are written only at the first state after an opening, so the panel is opened
    // anew before the past end time arrives.
    closePanel(EventType::OPEN_CLOSE_FISHING_VIEW);
    openPanel(EventType::OPEN_CLOSE_FISHING_VIEW);
    deliver<m_hefu_fish_info_toc>("daily_times: 3 type: 2 end_time: 1000");
    EXPECT_TRUE(shows("无"));
}

}  // namespace

}  // namespace fishingTest
