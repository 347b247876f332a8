#include <numeric>

#include "engine/Node.h"
#include "proto/thunder.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClientTest.h"

namespace rizAvoFlopTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::IsEmpty;

/// The preview: reward n at position n.
std::string preview() {
    std::string list;
    for (int n = 1; n <= 15; ++n) list += fmt::format(" list: {}", n);
    return list;
}

/// Cards 1 to `count` open, each with the reward of its number.
std::string opened(int count) {
    std::string list = fmt::format("count: {}", count);
    for (int n = 1; n <= count; ++n) list += fmt::format(" open_list {{ key: {0} val: {0} }}", n);
    return list;
}

class RizAvoFlop : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        openPanel(EventType::OPEN_CLOSE_LEI_TIN_JIANG_SHI_VIEW, {.index = 6});
        frame();
        deliver<m_thunder_info_toc>("act_id: 1");
        EXPECT_THAT(requests(), Contains("m_thunder_card_info_tos"));
    }
    static Node& card(int position) { return *find(fmt::format("card{}", position)); }
    static bool hasIcon(int position) { return !card(position).getChildren().empty(); }
};

TEST_F(RizAvoFlop, TheButtonsStandBesideTheBoardAndClearOfThePageEdge) {
    constexpr float MARGIN = 16;
    deliver<m_thunder_card_info_toc>("is_start: true" + preview());
    Node& view = *card(1).getParent();
    const Rect page = view.getWorldBox();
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
    advance(1.5);
    deliver<m_thunder_card_start_toc>();
    EXPECT_FALSE(hasIcon(1));
    EXPECT_TRUE(shows("一键翻牌"));
    EXPECT_TRUE(shows("本次翻牌消耗钻石：2500"));
}

TEST_F(RizAvoFlop, ASingleOpenLocksTheBoardUntilItsReply) {
    deliver<m_thunder_card_info_toc>("is_start: true" + preview());
    tap(card(4));
    EXPECT_EQ(requests(), Texts{"m_thunder_card_open_tos pos: 4"});
    tap(card(5));  // locked
    EXPECT_THAT(requests(), IsEmpty());
    deliver<m_thunder_card_open_toc>("count: 1 open_list { key: 4 val: 9 }");
    advance(0.5);
    EXPECT_TRUE(hasIcon(4));
    EXPECT_EQ(card(4).getScaleX(), 1);  // turned back, not mirrored
    EXPECT_TRUE(shows("本次翻牌消耗钻石：5000"));
    tap(card(6));
    EXPECT_EQ(requests(), Texts{"m_thunder_card_open_tos pos: 6"});
}

TEST_F(RizAvoFlop, OneKeyAsksForTheSumOfTheCostsLeft) {
    deliver<m_thunder_card_info_toc>("is_start: true " + opened(14) + preview());
    EXPECT_TRUE(shows("本次翻牌消耗钻石：175000"));
    tap("一键翻牌");
    EXPECT_TRUE(shows("是否消耗175000钻石进行一键翻牌？"));
    tap("confirm");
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
    EXPECT_TRUE(shows("是否消耗890000钻石进行一键翻牌？"));
}

TEST_F(RizAvoFlop, ACountOfOpenedCardsBelowZeroCostsEveryCardAtOnce) {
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
    advance(0.3);
    EXPECT_THAT(requests(), IsEmpty());
    advance(0.3);
    EXPECT_EQ(requests(), Texts{"m_thunder_card_info_tos"});
    deliver<m_thunder_card_info_toc>(preview());
    EXPECT_TRUE(hasIcon(1));
    EXPECT_TRUE(shows("开始"));
}

}  // namespace

}  // namespace rizAvoFlopTest
