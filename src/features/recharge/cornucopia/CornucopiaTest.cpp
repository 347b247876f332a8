/*
 * Drives the cornucopia panel and its model with delivered server messages and simulated taps,
 * then checks the model's counts, the texts on screen and the requests sent. The first four cases
 * share one info with three pots in different buy states; where the panel matters, it is opened on
 * the pot under test. The last case compares the positions of a card's pieces instead of texts.
 */
#include <fmt/format.h>

#include "engine/Node.h"
#include "features/recharge/cornucopia/CornucopiaModel.h"
#include "proto/pot.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/EnteredClientTest.h"

namespace cornucopiaTest {

using namespace moxproto;

namespace {

using Model = CornucopiaModel;

/// Three pots, bought, buyable and not yet; the first with its first day claimable.
constexpr const char* POTS =
    "start_time: 1715745600 end_time: 1716350399 pay_gold: 300 "
    "pot_list { id: 1 buy_status: 2 price: 100 max_pay_gold: 100 "
    "  day_list { day: 1 fetch_status: 1 rewards { key: 22700101 val: 2 } } day_list { day: 2 fetch_status: 0 } } "
    "pot_list { id: 2 buy_status: 1 price: 200 max_pay_gold: 200 day_list { day: 1 } day_list { day: 2 } } "
    "pot_list { id: 3 buy_status: 0 price: 500 max_pay_gold: 1000 day_list { day: 1 } }";

class Cornucopia : public EnteredClientTest {
protected:
    static Model& model() { return Model::getInstance(); }
    void open(int index = 1) {
        openPanel(EventType::OPEN_CLOSE_COMUCOPIA_VIEW, {.index = index});
        frame();
    }
};

TEST_F(Cornucopia, ThePanelFillsItselfWhenTheInfoArrives) {
    EXPECT_EQ(model().getLeftTime(), 0);
    open();
    EXPECT_EQ(find("buy"), nullptr);
    deliver<m_pot_info_toc>(POTS);
    EXPECT_EQ(model().getLeftTime(), 1716350399);
    EXPECT_TRUE(model().isNotice());
    EXPECT_TRUE(shows("已购买"));
    EXPECT_TRUE(shows("100/100"));
    EXPECT_TRUE(shows("第一天"));
}

TEST_F(Cornucopia, BuyingAPotMakesItsFirstDayClaimable) {
    open(2);
    deliver<m_pot_info_toc>(POTS);
    EXPECT_TRUE(shows("200/200"));
    tap("购买宝盆");
    EXPECT_EQ(requests(), Texts{"m_pot_buy_tos id: 2"});
    deliver<m_pot_buy_toc>("id: 2");
    // The reply carries the id alone, so the model itself has to mark day 1 claimable; that is the
    // 1 counted here, without a new info.
    EXPECT_EQ(model().getTipNum(2), 1);
    EXPECT_TRUE(shows("已购买"));
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_pot_fetch_tos id: 2 day: 1"});
    deliver<m_pot_fetch_toc>("id: 2 day: 1");
    EXPECT_EQ(model().getTipNum(2), 0);
}

TEST_F(Cornucopia, ACountFollowsTheDaysSoAnUnknownDayOrPotChangesNothing) {
    deliver<m_pot_info_toc>(POTS);
    // Pot 1 lists days 1 and 2, so day 9 matches nothing and the count keeps the 1 that day 1
    // gives.
    deliver<m_pot_fetch_toc>("id: 1 day: 9");
    EXPECT_EQ(model().getTipNum(1), 1);
    deliver<m_pot_fetch_toc>("id: 1 day: 1");
    // The repeated claim must leave the count at 0 and not take it to -1.
    deliver<m_pot_fetch_toc>("id: 1 day: 1");
    EXPECT_EQ(model().getTipNum(1), 0);
    EXPECT_FALSE(model().isNotice());
    deliver<m_pot_buy_toc>("id: 42");
    EXPECT_FALSE(model().isNotice());
}

TEST_F(Cornucopia, APotNotYetReachedShowsTheConditionInRedAndAGreyButton) {
    open(3);
    deliver<m_pot_info_toc>(POTS);
    EXPECT_TRUE(shows("300/1000"));
    // 300 paid is below the 1000 asked, so the button is disabled and the tap sends nothing.
    tap("购买宝盆");
    EXPECT_TRUE(requests().empty());
}

TEST_F(Cornucopia, APotsNameStandsClearOfItsFrameAndOfTheStateOfThePotBelow) {
    // Six pots make two rows of three, so pots 4 to 6 stand directly below pots 1 to 3. Pots 2 and
    // 5 are buyable and the others are not reached, which puts both forms of the pictures to the
    // test.
    deliver<m_pot_info_toc>(
        "pot_list { id: 1 } pot_list { id: 2 buy_status: 1 } pot_list { id: 3 } "
        "pot_list { id: 4 } pot_list { id: 5 buy_status: 1 } pot_list { id: 6 }");
    open();
    const auto box = [](int pot, const char* child) {
        const Node* card = find(fmt::format("pot{}", pot));
        const Node* piece = card ? card->getChildByName(child) : nullptr;
        return piece ? piece->getWorldBox() : Rect();
    };
    const Rect frame = box(1, "selected");
    ASSERT_FALSE(frame.empty());
    EXPECT_FALSE(frame.intersects(box(1, "name")));
    EXPECT_FALSE(frame.intersects(box(1, "state")));
    for (int above = 1; above <= 3; ++above) {
        // A missing piece yields an empty box, which could pass the overlap check unnoticed, hence
        // this assertion first.
        ASSERT_FALSE(box(above, "name").empty() || box(above + 3, "state").empty()) << above;
        EXPECT_FALSE(box(above, "name").intersects(box(above + 3, "state"))) << above;
        EXPECT_GT(box(above, "name").y, box(above + 3, "state").y) << "the pot below lies below";
    }
}

}  // namespace

}  // namespace cornucopiaTest
