/*
 * Tests the rank rules of the set skills with plain numbers, then the window's four tabs in a test
 * world. The rule tests pass star counts straight to lineState, so they need no worn pieces. The
 * window tests tap through making, advancing and recycling, and check the requests sent as well as
 * the texts shown.
 */
#include "features/thunder/rizAvoEquip/ThunderSkillLines.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/items/WornModel.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"
#include "ui/lists/TableView.h"

namespace rizAvoEquipTest {

namespace {

using testing::Contains;
using testing::Not;
using namespace ThunderSkillLines;

constexpr int64_t SECOND_STAR = 9611002, SECOND_PIECE = 9621001;

// Ten pieces of the given star level: allOf(5) holds 10 at indices 0 to 4 and 0 at the rest,
// because a five-star piece also counts for each lower level.
StarCounts allOf(int stars) {
    StarCounts counts{};
    for (int star = 1; star <= stars; ++star) counts[star - 1] = PIECES;
    return counts;
}

// The three arguments of one lineState call and the state it must return.
struct LineCase {
    int line;
    int64_t learned;
    StarCounts counts;
    LineState expected;
};

class RizAvoEquipLines : public ClientTest, public testing::WithParamInterface<LineCase> {};

TEST_P(RizAvoEquipLines, ALineShowsTheNextRankAndTheStarsItNeeds) {
    const LineCase& line = GetParam();
    const LineState state = lineState(line.line, line.learned, line.counts);
    EXPECT_EQ(state.skillId, line.expected.skillId);
    EXPECT_EQ(state.stars, line.expected.stars);
    EXPECT_EQ(state.count, line.expected.count);
    EXPECT_EQ(state.met, line.expected.met);
}

// One piece short of the set at each star level.
StarCounts nine() {
    StarCounts counts{};
    counts.fill(9);
    return counts;
}

// In the case of 96003 with five stars, level 1 is met by ten pieces, so the line moves on to
// 96004. The suit table asks eight stars for that rank, which no piece has, so the count is 0 and
// the condition unmet.
INSTANTIATE_TEST_SUITE_P(Sets, RizAvoEquipLines,
                         testing::Values(
                             // Nothing worn, nothing learned: the base skills at their activation levels.
                             LineCase{1, 96001, {}, {96001, 1, 0, false}}, LineCase{2, 97001, {}, {97001, 2, 0, false}},
                             LineCase{3, 98001, {}, {98001, 4, 0, false}},
                             // Ten pieces of five stars.
                             LineCase{1, 96003, allOf(5), {96004, 8, 0, false}},
                             LineCase{2, 97001, allOf(5), {97002, 6, 0, false}},
                             LineCase{3, 98001, allOf(5), {98002, 7, 0, false}},
                             // The last rank stays, its condition green.
                             LineCase{1, 96004, allOf(5), {96004, 8, 0, true}},
                             LineCase{1, 96004, allOf(10), {96004, 8, 10, true}},
                             // Nine pieces never meet a condition.
                             LineCase{1, 96001, nine(), {96001, 1, 9, false}}));

using RizAvoEquipRanks = ClientTest;

TEST_F(RizAvoEquipRanks, EachLineHasItsActivationLevelAndHighestRank) {
    EXPECT_EQ(activationLevel(1), 0);
    EXPECT_EQ(activationLevel(2), 2);
    EXPECT_EQ(activationLevel(3), 4);
    EXPECT_EQ(highestRank(1), 4);
    EXPECT_EQ(highestRank(2), 3);
    EXPECT_EQ(highestRank(3), 3);
}

class RizAvoEquip : public WorldTest {
protected:
    /// A cell of the grid of pieces to recycle.
    void tapPiece(int index) {
        auto* grid = dynamic_cast<TableView*>(find("pieces"));
        // A failed assertion leaves only this helper; the test that called it runs on.
        ASSERT_NE(grid, nullptr);
        tap(*grid->getCellByIndex(index)->getChildByName("icon"));
    }

    void open(int tab) {
        openPanel(EventType::OPEN_CLOSE_LEI_TIN_EQUIP_VIEW, {.index = tab});
        settle();
    }
};

// Without an index the window falls back to tab 1, the skills. It is closed in between so that the
// second opening starts a new window with index 2.
TEST_F(RizAvoEquip, ThePanelOpensAtTheAskedTabOrTheSkills) {
    openPanel(EventType::OPEN_CLOSE_LEI_TIN_EQUIP_VIEW);
    settle();
    EXPECT_TRUE(shows("激活条件："));
    EXPECT_TRUE(shows("下级技能："));
    closePanel(EventType::OPEN_CLOSE_LEI_TIN_EQUIP_VIEW);
    open(2);
    EXPECT_FALSE(shows("激活条件："));
    EXPECT_TRUE(shows("1星雷霆战刃"));
}

TEST_F(RizAvoEquip, MakingAPieceComposesItThroughTheForge) {
    open(2);
    tap("合成");
    // The number 1 is fixed by the make tab, which asks for a single piece at each tap.
    EXPECT_THAT(requests(), Contains("m_item_compose_tos compose_id: 9611001 number: 1"));
}

// The blade holds 400 fragments against 300 at first. The step uses up 300, so 100 remain against
// the 600 of the next one, and the second tap must fail.
TEST_F(RizAvoEquip, TheChosenWornPieceAdvancesUntilItsMaterialIsShort) {
    open(3);
    tap("button");
    // No piece is chosen yet, so the tap must send nothing.
    EXPECT_THAT(requests(), Not(Contains(testing::StartsWith("m_equip_exchange_tos"))));
    tap("icon", 1);
    EXPECT_TRUE(shows("下级装备属性"));
    EXPECT_TRUE(shows("需要材料:雷霆战刃碎片(400/300)"));
    tap("button");
    ASSERT_TRUE(advanceUntil([] {
        const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(1201);
        return worn && worn->typeId() == SECOND_STAR;
    }));
    settle();
    EXPECT_TRUE(shows("2星雷霆战刃"));
    EXPECT_TRUE(shows("需要材料:雷霆战刃碎片(100/600)"));
    // Takes away the requests gathered so far; otherwise the first advance would still be among
    // those checked at the end.
    requests();
    tap("button");
    EXPECT_THAT(toasts(), Contains("当前材料不足，无法进阶"));
    EXPECT_THAT(requests(), Not(Contains(testing::StartsWith("m_equip_exchange_tos"))));
}

TEST_F(RizAvoEquip, ChosenPiecesAreRecycledForTheirSummedYield) {
    open(4);
    EXPECT_TRUE(shows("注意：所有雷霆装备可回收"));
    // Nothing is chosen yet, so confirming brings only the toast.
    tap("确 定");
    EXPECT_THAT(toasts(), Contains("请先选择要回收的装备！"));
    const GoodsList pieces = BagModel::getInstance().getAllBagGoods(
        [](const GoodsModel& goods) { return goods.typeId() == SECOND_STAR || goods.typeId() == SECOND_PIECE; });
    // The taps below rely on the test bag holding exactly these two pieces.
    ASSERT_EQ(pieces.size(), 2u);
    tapPiece(1);
    tapPiece(1);
    tapPiece(2);
    tap("确 定");
    EXPECT_TRUE(shows("回收成功可获得"));
    EXPECT_TRUE(shows("雷霆战刃碎片×300"));
    tap("confirm");
    // The pieces leave the bag only after the server has handled the request, so the bag is what
    // to wait for.
    ASSERT_TRUE(advanceUntil([] { return BagModel::getInstance().getAllGoodsBy410(SECOND_PIECE) == 0; }));
    settle();
    EXPECT_THAT(toasts(), Contains("回收物品成功！"));
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(SECOND_STAR), 0);
}

TEST_F(RizAvoEquip, TheAdvanceTabListsTheWornPiecesInPositionOrder) {
    open(3);
    EXPECT_TRUE(shows("装备列表"));
    // The attributes appear only once a piece is chosen from the list.
    EXPECT_FALSE(shows("当前装备属性"));
    tap("icon", 2);
    EXPECT_TRUE(shows("1星雷霆战甲"));
    EXPECT_TRUE(shows("当前装备属性"));
}

}  // namespace

}  // namespace rizAvoEquipTest
