/*
 * Checks the card flop in two ways: RizAvoFlop hands written replies to the client and reads the
 * requests it sends, while RizAvoFlopInWorld plays against the local server and compares the
 * player's diamonds and bag. Both find cards through FlopBoard, which takes a child node on a card
 * as the sign of a shown prize. The expected prices are those of act 1, so a change to that table
 * changes the texts too.
 */
#include <numeric>

#include "config/derived/Festivals.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "engine/Node.h"
#include "features/events/thunder/RizAvoJiangShiModel.h"
#include "proto/thunder.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClientTest.h"
#include "support/WorldTest.h"

namespace rizAvoFlopTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::IsEmpty;

/// The board's cards, by position, in a client of either kind.
template <class Client>
class FlopBoard : public Client {
protected:
    static Node& card(int position) { return *Client::find(fmt::format("card{}", position)); }
    static bool hasIcon(int position) { return !card(position).getChildren().empty(); }
};

/// The preview: reward n at position n.
std::string preview() {
    std::string list;
    // Each entry begins with a space, so the list can follow "is_start: true" directly.
    for (int n = 1; n <= 15; ++n) list += fmt::format(" list: {}", n);
    return list;
}

/// Cards 1 to `count` open, each with the reward of its number.
std::string opened(int count) {
    std::string list = fmt::format("count: {}", count);
    // opened(2) gives count 2 with the pairs 1-1 and 2-2; the doubled braces print as single ones.
    for (int n = 1; n <= count; ++n) list += fmt::format(" open_list {{ key: {0} val: {0} }}", n);
    return list;
}

class RizAvoFlop : public FlopBoard<ClientTest> {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        openPanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW, {.index = 6});
        frame();
        // The act number selects the price and prize rows that the tests below count on.
        deliver<m_thunder_info_toc>("act_id: 1");
        EXPECT_THAT(requests(), Contains("m_thunder_card_info_tos"));
    }
};

TEST_F(RizAvoFlop, TheButtonsStandBesideTheBoardAndClearOfThePageEdge) {
    constexpr float MARGIN = 16;
    deliver<m_thunder_card_info_toc>("is_start: true" + preview());
    Node& view = *card(1).getParent();
    const Rect page = view.getWorldBox();
    // The right side of card 5 is taken as the board's edge, from which the buttons' distance is
    // measured.
    const float board = card(5).getWorldBox().right();
    EXPECT_GE(card(1).getWorldBox().x - page.x, MARGIN);
    for (const char* button : {"start", "oneKey"}) {
        const Rect box = view.getChildByName(button)->getWorldBox();
        EXPECT_GE(box.x - board, MARGIN) << button;
        EXPECT_GE(page.right() - box.right(), MARGIN) << button;
    }
}

TEST_F(RizAvoFlop, ThePreviewStartsAGameOfBacks) {
    deliver<m_thunder_card_info_toc>(preview());
    EXPECT_TRUE(hasIcon(1));
    EXPECT_TRUE(hasIcon(15));
    EXPECT_FALSE(shows("一键翻牌"));

    tap("开始");
    EXPECT_EQ(requests(), Texts{"m_thunder_card_start_tos"});
    // The shuffle lasts 1.25 seconds, so the reply finds the cards at rest.
    advance(1.5);
    deliver<m_thunder_card_start_toc>();
    EXPECT_FALSE(hasIcon(1));
    EXPECT_TRUE(shows("一键翻牌"));
    // With no card open the price comes from the act's first row.
    EXPECT_TRUE(shows("本次翻牌消耗钻石：2500"));
}

TEST_F(RizAvoFlop, ASingleOpenLocksTheBoardUntilItsReply) {
    deliver<m_thunder_card_info_toc>("is_start: true" + preview());
    tap(card(4));
    EXPECT_EQ(requests(), Texts{"m_thunder_card_open_tos pos: 4"});
    tap(card(5));  // locked
    EXPECT_THAT(requests(), IsEmpty());
    deliver<m_thunder_card_open_toc>("count: 1 open_list { key: 4 val: 9 }");
    // A turn takes 0.2 + 0.2 seconds, and the icon goes on halfway.
    advance(0.5);
    EXPECT_TRUE(hasIcon(4));
    EXPECT_EQ(card(4).getScaleX(), 1);  // turned back, not mirrored
    EXPECT_TRUE(shows("本次翻牌消耗钻石：5000"));
    // The reply has released the lock, so another card can be asked for.
    tap(card(6));
    EXPECT_EQ(requests(), Texts{"m_thunder_card_open_tos pos: 6"});
}

TEST_F(RizAvoFlop, OneKeyAsksForTheSumOfTheCostsLeft) {
    // One card is left, so its price and the sum of the costs left are both 175000.
    deliver<m_thunder_card_info_toc>("is_start: true " + opened(14) + preview());
    EXPECT_TRUE(shows("本次翻牌消耗钻石：175000"));
    tap("一键翻牌");
    EXPECT_TRUE(shows("是否消耗175000钻石进行一键翻牌？"));
    tap("confirm");
    // The view sends position 0 for all cards, which prints without a pos.
    EXPECT_EQ(requests(), Texts{"m_thunder_card_open_tos"});
    deliver<m_thunder_card_open_toc>(opened(15));
    advance(0.5);
    EXPECT_TRUE(hasIcon(15));
    EXPECT_TRUE(shows("再来一次"));
    EXPECT_FALSE(shows("一键翻牌"));
}

TEST_F(RizAvoFlop, RightAfterAStartOneKeyCostsEveryCard) {
    deliver<m_thunder_card_info_toc>("is_start: true" + preview());
    tap("一键翻牌");
    // The sum of the costs of all fifteen cards, from count 0 to count 14.
    EXPECT_TRUE(shows("是否消耗890000钻石进行一键翻牌？"));
}

TEST_F(RizAvoFlop, ACountOfOpenedCardsBelowZeroCostsEveryCardAtOnce) {
    // The lowest 32-bit number. A sum that began there would need more than two thousand million
    // steps; begun at 0, it gives the same 890000 as a fresh game.
    deliver<m_thunder_card_info_toc>("is_start: true count: -2147483648" + preview());
    tap("一键翻牌");
    EXPECT_TRUE(shows("是否消耗890000钻石进行一键翻牌？"));
}

TEST_F(RizAvoFlop, ANewBoardShowsBacksForHalfASecond) {
    deliver<m_thunder_card_info_toc>("is_start: true " + opened(15) + preview());
    tap("再来一次");
    EXPECT_EQ(requests(), Texts{"m_thunder_card_reset_tos"});
    deliver<m_thunder_card_reset_toc>();
    EXPECT_FALSE(hasIcon(1));
    // 0.3 seconds fall short of the half-second wait, and the second 0.3 go past it.
    advance(0.3);
    EXPECT_THAT(requests(), IsEmpty());
    advance(0.3);
    EXPECT_EQ(requests(), Texts{"m_thunder_card_info_tos"});
    // This record has neither is_start nor a count, which brings back the preview and the start
    // caption.
    deliver<m_thunder_card_info_toc>(preview());
    EXPECT_TRUE(hasIcon(1));
    EXPECT_TRUE(shows("开始"));
}

/// The veteran on the local server, at the flop tab.
class RizAvoFlopInWorld : public FlopBoard<WorldTest> {
protected:
    void SetUp() override {
        FlopBoard::SetUp();
        openPanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW, {.index = 6});
        settle();
        tap("开始");
        // The one-key button appears once the server's start reply is in. The two seconds after it
        // let the shuffle finish before a card is tapped.
        ASSERT_TRUE(advanceUntil([] { return shows("一键翻牌"); }));
        advance(2);
    }
    int64_t gold() { return devserver::Roles::of(player()).attr().gold(); }
    int64_t held(const std::vector<config::Item>& items) {
        int64_t count = 0;
        // A type that stands in several prize rows is counted once for each, so the result is good
        // for comparing before and after, not as the bag's true total.
        for (const auto& item : items) count += domain<devserver::Bag>().count(player(), item.typeid_);
        return count;
    }
    static std::vector<config::Item> prizes() {
        std::vector<config::Item> items;
        for (const auto& row : gameconfig::rizavog_card2()[1]) items.push_back({row.item_id(), row.num(), true});
        return items;
    }
};

TEST_F(RizAvoFlopInWorld, AnOpenedCardCostsItsPriceAndGivesThePrizeItShows) {
    const int64_t before = gold();
    const int64_t heldBefore = held(prizes());
    tap("card1");
    // The model's count changes with the open reply, so from here on the server has dealt with the
    // request.
    ASSERT_TRUE(advanceUntil([] { return RizAvoJiangShiModel::getInstance().getCardInfo().count() == 1; }));
    EXPECT_EQ(gold(), before - gameconfig::rizavog_card_count2()[1].at(0).cost());
    EXPECT_GT(held(prizes()), heldBefore);
}

TEST_F(RizAvoFlopInWorld, AFullBagKeepsTheCardClosedAndTheDiamondsAndSaysWhy) {
    constexpr int64_t PLAIN_ITEM = 710000;  // does not stack
    // Adding until the bag refuses fills it whatever its size. An item that stacked could go on
    // fitting into a slot already taken.
    while (domain<devserver::Bag>().add(player(), PLAIN_ITEM, 1)) {
    }
    const int64_t before = gold();
    tap("card1");
    settle();
    advance(1);
    EXPECT_THAT(toasts(), Contains(testing::HasSubstr("背包空间不足")));
    EXPECT_EQ(gold(), before) << "nothing is paid for a prize the bag cannot take";
    // The count is read from the model, so this shows that no open card was recorded, beyond what
    // the board draws.
    EXPECT_EQ(RizAvoJiangShiModel::getInstance().getCardInfo().count(), 0);
    EXPECT_FALSE(hasIcon(1)) << "the card stays closed";
}

}  // namespace

}  // namespace rizAvoFlopTest
