/*
 * Plays the gem merchant's panel through taps, bag contents and server messages, then checks the
 * texts, lists and requests that result. The fixture enters the game first, and each test opens
 * the panel itself, after filling the bag where it needs gems.
 */
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/baoshi_recycle.pb.h"
#include "proto/score.pb.h"
#include "support/BagFixture.h"
#include "ui/lists/TableView.h"

namespace jewelerTest {

using namespace moxproto;

namespace {

using testing::Contains;

/// A gem worth one point of gem score a piece.
constexpr int64_t RUBY = 28600001;

class Jeweler : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
        frame();
        // Reading the requests also empties them, so those sent on entering the game do not show
        // up in a test.
        requests();
    }

    void openView() {
        openPanel(EventType::OPEN_CLOSE_JEWELER_VIEW);
        frame();
    }

    static TableView& list(std::string_view name) { return dynamic_cast<TableView&>(*find(name)); }
    static void tapIn(std::string_view name, int index) {
        tap(*list(name).getCellByIndex(index)->getChildByName("icon"));
    }
};

TEST_F(Jeweler, OpensAtTheMerchantAndAsksForTheScore) {
    openView();
    EXPECT_THAT(requests(), Contains("m_role_score_query_tos type: 27"));
    // The grid does not shrink below fifteen cells, however few gems the bag holds.
    EXPECT_EQ(list("gems").getItemCount(), 15);
    EXPECT_EQ(textOf("estimate"), "本次回收可获得积分：0");
    // Type 26 is a different score, so the label must stay blank until type 27 arrives.
    deliver<m_role_score_query_toc>("type: 26 score: 500");
    EXPECT_EQ(textOf("owned"), "当前拥有宝石积分：");
    deliver<m_role_score_query_toc>("type: 27 score: 80");
    EXPECT_EQ(textOf("owned"), "当前拥有宝石积分：80");
}

TEST_F(Jeweler, ChosenGemsAreSoldInTheOrderChosen) {
    hold(1, RUBY, 3);
    hold(2, RUBY, 2);
    hold(3, RUBY, 1);
    openView();
    tap("sellBtn");
    EXPECT_THAT(toasts(), Contains("请先从宝石列表中选择宝石！"));

    // The stacks are worth 1, 3 and 2, which makes 6. Tapping the first gem again takes its 3 off
    // and leaves ids 3 and 2, in that order.
    tapIn("gems", 3);
    tapIn("gems", 1);
    tapIn("gems", 2);
    EXPECT_EQ(textOf("estimate"), "本次回收可获得积分：6");
    // An entry shows the score of one piece, not of its stack.
    EXPECT_TRUE(shows("积分：1"));
    tapIn("gems", 1);
    EXPECT_EQ(textOf("estimate"), "本次回收可获得积分：3");
    EXPECT_EQ(list("sale").getItemCount(), 2);
    requests();
    tap("sellBtn");
    EXPECT_EQ(requests(), Texts{"m_baoshi_recycle_tos id_list: [3, 2]"});

    deliver<m_baoshi_recycle_toc>("");
    EXPECT_EQ(textOf("estimate"), "本次回收可获得积分：0");
    EXPECT_EQ(list("sale").getItemCount(), 0);
}

TEST_F(Jeweler, AStackThatChangesShowsItsCountButKeepsItsEstimate) {
    hold(1, RUBY, 3);
    openView();
    tapIn("gems", 1);
    // The estimate was fixed at 3 pieces of one point each; the larger stack only reaches the
    // icon.
    hold(1, RUBY, 5);
    frame();
    EXPECT_EQ(textOf("estimate"), "本次回收可获得积分：3");
    const auto& icon = dynamic_cast<const GoodsItem&>(*list("sale").getCellByIndex(1)->getChildByName("icon"));
    EXPECT_EQ(icon.getModel()->p_goods().num, 5);
}

TEST_F(Jeweler, TheTipTakesAGemOffTheSale) {
    hold(1, RUBY, 3);
    openView();
    tapIn("gems", 1);
    tapIn("sale", 1);
    tap("取消回收");
    EXPECT_EQ(textOf("estimate"), "本次回收可获得积分：0");
    EXPECT_EQ(list("sale").getItemCount(), 0);
}

TEST_F(Jeweler, ATipOrMenuLeftOpenByTheClosedPanelOnlyClosesWhenTapped) {
    hold(1, RUBY, 3);
    // The icon opens the tip and "more" opens the menu. Both carry a button that would act on the
    // closed panel.
    for (const char* opener : {"icon", "more"}) {
        SCOPED_TRACE(opener);
        openView();
        tapIn("gems", 1);
        tap(*list("sale").getCellByIndex(1)->getChildByName(opener));
        closePanel(EventType::OPEN_CLOSE_JEWELER_VIEW);
        frame();
        tap("取消回收");
        frame();
        EXPECT_FALSE(shows("取消回收"));
    }
}

}  // namespace

}  // namespace jewelerTest
