/*
 * Tests the turntable panel by playing the server's part: results, pool and logs are delivered as
 * messages, and time is advanced to see what is shown and which claims go out. Most checks concern
 * the claim, which must follow a successful spin exactly once.
 */
#include "features/festival/panel/LotteryView.h"
#include "proto/festival.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClientTest.h"
#include "ui/windows/PanelOpener.h"

namespace lotteryTest {

namespace {

using namespace testing;

class JieRiLottery : public ClientTest {
protected:
    // Looked up anew at each call and null while the panel is not open, so no test holds a view
    // that has been closed.
    LotteryView* view() {
        auto* slot = PanelRegistry::find("LotteryView");
        return slot ? dynamic_cast<LotteryView*>(slot->getNode()) : nullptr;
    }

    void open() {
        enterGame();
        openPanel(EventType::OPEN_CLOSE_LOTTERY_VIEW);
        ASSERT_TRUE(view());
        EXPECT_THAT(requests(), Contains("m_festival_turn_info_tos"));
    }

    /// The requests of the next seconds, in frames of a tenth of a second.
    Texts requestsWithin(int seconds) {
        Texts sent;
        // Small frames let the spin move step by step: 8 seconds are 80 frames, and the requests
        // of each are gathered before the next.
        for (int frame = 0; frame < seconds * 10; ++frame) {
            advance(0.1);
            std::ranges::move(requests(), std::back_inserter(sent));
        }
        return sent;
    }
};

TEST_F(JieRiLottery, ASpinToTheLastSlotClaimsOnceAndASecondResultMeanwhileIsDropped) {
    open();
    tap("drawOne");
    EXPECT_EQ(requests(), Texts{"m_festival_turn_do_tos num: 1"});
    deliver<moxproto::m_festival_turn_do_toc>("succ: true result: [10]");
    // Arrives while the spin to slot 10 is running, so slot 3 must neither light up nor cause a
    // second claim.
    deliver<moxproto::m_festival_turn_do_toc>("succ: true result: [3]");
    const Texts sent = requestsWithin(8);
    EXPECT_EQ(std::ranges::count(sent, "m_festival_turn_reward_tos"), 1);
    EXPECT_TRUE(view()->get<Node>("select10").isVisible());
    EXPECT_FALSE(view()->get<Node>("select3").isVisible());
}

TEST_F(JieRiLottery, ARefusedDrawAndAClosedPanelClaimNothing) {
    open();
    // The refusal still names a slot, which shows that the success flag decides and not the
    // result.
    deliver<moxproto::m_festival_turn_do_toc>("succ: false result: [4]");
    EXPECT_THAT(requestsWithin(6), Not(Contains("m_festival_turn_reward_tos")));
    deliver<moxproto::m_festival_turn_do_toc>("succ: true result: [4]");
    // Half a second leaves the spin unfinished, so the panel closes before the prize would be
    // claimed.
    advance(0.5);
    closePanel(EventType::OPEN_CLOSE_LOTTERY_VIEW);
    EXPECT_THAT(requestsWithin(6), Not(Contains("m_festival_turn_reward_tos")));
}

TEST_F(JieRiLottery, ThePoolRollsUpwardsAndTheLogArrivesInBatches) {
    open();
    std::string logs;
    // The 450 lines appear as 200 at once, 400 after a second and 450 after two. The tags in the
    // name must show as plain characters.
    for (int i = 0; i < 450; ++i) logs += "logs { role_name: '<b>甲</b>' item_id: 2000393 item_num: 5000 } ";
    deliver<moxproto::m_festival_turn_info_toc>("gold: 1234 " + logs);
    EXPECT_EQ(view()->shownLogs(), 200u);
    EXPECT_TRUE(shows("<b>甲</b>获得:大奖5000钻石"));
    advance(1.05);
    EXPECT_EQ(view()->shownLogs(), 400u);
    advance(1);
    EXPECT_EQ(view()->shownLogs(), 450u);
    EXPECT_EQ(view()->shownPool(), "0001234");
    // A 4 becoming 0 rolls upwards through 5 to 9, a figure a tenth of a second.
    deliver<moxproto::m_festival_turn_info_toc>("gold: 1230");
    advance(0.35);
    // After 0.35 seconds three figures have passed, 5, 6 and 7; the sixth step, at 0.6 seconds,
    // reaches 0.
    EXPECT_EQ(view()->shownPool(), "0001237");
    advance(0.3);
    EXPECT_EQ(view()->shownPool(), "0001230");
}

}  // namespace

}  // namespace lotteryTest
