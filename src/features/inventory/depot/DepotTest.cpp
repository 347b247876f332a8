/*
 * Drives the warehouse with hand-written server replies and checks the requests sent, the tips,
 * the panels and the cells. No server answers here: a request changes nothing until the test
 * delivers the matching reply, which lets it look at the state in between. Most tests fetch first
 * through openDepot, because the panel stays shut until the contents are known. Replies are
 * written as Protocol Buffers text by stored for the warehouse, and by the fixture's goods for the
 * bag.
 */
#include "features/inventory/bag/BagHooks.h"
#include "features/inventory/depot/DepotController.h"
#include "game/items/ItemActionEvents.h"
#include "game/role/RoleEvents.h"
#include "game/widgets/goods/BagItem.h"
#include "proto/depot.pb.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "tables/depotExtend.h"

namespace depotTest {

namespace {

using namespace moxproto;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
constexpr int64_t STONE = 22010001, GEM = 28600001;

class Depot : public BagFixture {
protected:
    static DepotModel& depot() { return DepotModel::getInstance(); }
    /// A warehouse record in Protocol Buffers text.
    static std::string stored(int64_t id, int64_t typeId, int num, int position, std::string_view field = "goods_lst") {
        // Bag id 6 is the warehouse, the same id that the swap requests below carry.
        return fmt::format("{} {{ id: {} typeid: {} num: {} position: {} bagid: 6 }} ", field, id, typeId, num,
                           position, field);
    }
    void fetch(int opened, const std::string& goods = "") {
        deliver<m_depot_info_toc>(fmt::format("depot_num: {} {}", opened, goods));
    }
    /// Fetched already, so that it opens at once.
    void openDepot(int opened = 15, const std::string& goods = "") {
        fetch(opened, goods);
        openPanel(EventType::OPEN_CLOSE_DEPOT_VIEW);
        frame();
        ASSERT_THAT(panels(), Contains("DepotView"));
    }
    static Node& cellOf(std::string_view grid, int position) {
        auto& view = dynamic_cast<BagGridView&>(*find(grid));
        // The cell is scrolled into view and a frame is run before it is asked for, so that the
        // grid has it laid out.
        view.scrollToIndex(position);
        frame();
        return *view.getCellByIndex(position)->getChildByName("item");
    }
    static Node& depotCell(int position) { return cellOf("depotGrid", position); }
    static Node& bagCell(int position) { return cellOf("bagGrid", position); }
    static int64_t idIn(int position) { return depot().getAllDepotModels().at(position - 1)->id(); }
};

TEST_F(Depot, TheFirstOpeningFetchesAtTheKeeperOfTheMapAndOpensOnTheReply) {
    gameGlobal().map.mapId = 400020;
    openPanel(EventType::OPEN_CLOSE_DEPOT_VIEW);
    frame();
    EXPECT_EQ(requests(), Texts{"m_depot_info_tos npc_id: 40002004"});
    EXPECT_THAT(panels(), Not(Contains("DepotView")));
    // A reply with an error code neither opens the panel nor uses up the waiting request, so the
    // good reply after it can still open it.
    deliver<m_depot_info_toc>("err_code: 20");
    frame();
    EXPECT_THAT(panels(), Not(Contains("DepotView")));
    fetch(15);
    frame();
    EXPECT_THAT(panels(), Contains("DepotView"));

    closePanel(EventType::OPEN_CLOSE_DEPOT_VIEW);
    // The contents are known by now, so even on another map the second opening goes straight
    // through without a request.
    gameGlobal().map.mapId = 10001;
    openPanel(EventType::OPEN_CLOSE_DEPOT_VIEW);
    frame();
    EXPECT_THAT(panels(), Contains("DepotView"));
    EXPECT_EQ(requests(), Texts{});
}

TEST_F(Depot, TheMonthCardFetchesRemotelyASecondAfterItReachesTheLevel) {
    // The level that the timer checks is read from here, while the event below carries only the
    // change; it stays at 3 for all three cases.
    dataGlobal().month_vip_lv = 3;
    // Reaching 3 and jumping from 1 to 5 both gain access; going from 3 to 4 had it already.
    for (const auto& [now, before, fetches] : {std::tuple{3, 2, true}, {4, 3, false}, {5, 1, true}}) {
        dispatchEvent<EventType::ROLE_MONTH_VIP_LEVEL_CHANGE>({"month_vip_level", now, before});
        advance(0.5);
        EXPECT_EQ(requests(), Texts{});
        // With the half second before, 1.1 seconds have passed, just beyond the delay of 1.
        advance(0.6);
        // NPC 0, which stands for remote access, does not show up in the text of the message, so
        // only its name is expected.
        EXPECT_EQ(requests(), fetches ? Texts{"m_depot_info_tos"} : Texts{}) << now << " from " << before;
    }
}

TEST_F(Depot, AnErrandFromTheKeeperStoresItsItemAndOpensNothing) {
    const GoodsPtr stone = hold(1, STONE, 5);
    openPanel<EventType::OPEN_CLOSE_DEPOT_VIEW>(DepotErrand{stone});
    // The item is not sent yet: the first errand waits for the contents like any opening, and on
    // this map it asks the general keeper.
    EXPECT_EQ(requests(), Texts{"m_depot_info_tos npc_id: 10000217"});
    // Cell 1 is taken by other goods, so the resumed errand must choose cell 2.
    fetch(15, stored(9, GEM, 1, 1));
    EXPECT_EQ(requests(), Texts{"m_depot_swap_tos goodsid: 1 fbagid: 1 tbagid: 6 position: 2"});

    // This time the contents are known and the swap leaves at once. It names cell 2 again, because
    // no reply has filled that cell.
    openPanel<EventType::OPEN_CLOSE_DEPOT_VIEW>(DepotErrand{stone});
    frame();
    EXPECT_EQ(requests(), Texts{"m_depot_swap_tos goodsid: 1 fbagid: 1 tbagid: 6 position: 2"});
    EXPECT_THAT(panels(), Not(Contains("DepotView")));
}

TEST_F(Depot, ATapMovesGoodsAcrossAndTheRepliesFillTheCells) {
    hold(1, STONE, 5);
    openDepot(15, stored(9, GEM, 2, 1));
    tap(bagCell(1));
    EXPECT_EQ(requests(), Texts{"m_depot_swap_tos goodsid: 1 fbagid: 1 tbagid: 6 position: 2"});
    // The first half has count 0 and takes the goods out of the bag; the second puts all 5 into
    // warehouse cell 2.
    deliver<m_depot_swap_toc>(goods(1, STONE, 0, 1, "", "goods1") + stored(1, STONE, 5, 2, "goods2"));
    EXPECT_FALSE(bag().getBagGoodsById(1));
    EXPECT_EQ(idIn(2), 1);
    EXPECT_THAT(toasts(), Contains("放入仓库成功"));

    tap(depotCell(1));
    // Bag cell 1 is free again after the first move, so it is the target for the way back.
    EXPECT_EQ(requests(), Texts{"m_depot_swap_tos goodsid: 9 fbagid: 6 tbagid: 1 position: 1"});
    deliver<m_depot_swap_toc>(stored(9, GEM, 0, 1, "goods1") + goods(9, GEM, 2, 1, "", "goods2"));
    EXPECT_EQ(idIn(1), 0);
    EXPECT_THAT(toasts(), Contains("放入背包成功"));

    // An error reply carries neither half, so the goods in cell 2 stay.
    deliver<m_depot_swap_toc>("err_code: 7");
    EXPECT_EQ(idIn(2), 1);
}

TEST_F(Depot, AFullSideRefusesWithoutSending) {
    // One cell on each side, both occupied, so neither direction has a target.
    bag().setBagGrid(1);
    hold(1, STONE);
    openDepot(1, stored(9, GEM, 1, 1));
    tap(bagCell(1));
    tap(depotCell(1));
    EXPECT_EQ(requests(), Texts{});
    EXPECT_THAT(toasts(), Contains("仓库已满"));
    EXPECT_THAT(toasts(), Contains("背包已满"));
}

TEST_F(Depot, TidyingSaysSoOnlyWhenTheServerHasDoneIt) {
    openDepot(15, stored(7, STONE, 3, 3) + stored(8, GEM, 1, 5));
    tap("整理仓库");
    EXPECT_EQ(requests(), Texts{"m_depot_tidy_tos"});
    EXPECT_THAT(toasts(), Not(Contains("整理成功")));

    deliver<m_depot_tidy_toc>("err_code: 8");
    EXPECT_THAT(toasts(), Not(Contains("整理成功")));
    // A success without a list still counts as tidied but moves nothing, so goods 7 remain in cell
    // 3.
    deliver<m_depot_tidy_toc>();
    EXPECT_EQ(idIn(3), 7);
    // Two records empty cells 2 to 15 and then fill 1 and 2, which is why the old cells 3 and 5
    // end up with id 0.
    deliver<m_depot_tidy_toc>(stored(7, STONE, 3, 1, "goods_list") + stored(8, GEM, 1, 2, "goods_list"));
    EXPECT_THAT(toasts(), Contains("整理成功"));
    EXPECT_EQ((std::vector{idIn(1), idIn(2), idIn(3), idIn(5)}), (std::vector<int64_t>{7, 8, 0, 0}));
}

TEST_F(Depot, ANewFetchEmptiesWhatItDoesNotNameAndSkipsCellsOutside) {
    // Held by reference and read at the end, so it includes the lines that the fetches below
    // write.
    const Texts& log = logLines();
    fetch(15, stored(1, STONE, 1, 1) + stored(2, GEM, 1, 2));
    // Goods 1 are not named any more, so cell 1 is emptied. Positions 401 and 0 lie just outside
    // either end of the grid; they are logged, and the valid record still goes in.
    fetch(20, stored(2, GEM, 1, 2) + stored(3, GEM, 1, 401) + stored(4, GEM, 1, 0));
    EXPECT_EQ((std::vector{idIn(1), idIn(2)}), (std::vector<int64_t>{0, 2}));
    EXPECT_EQ(depot().getOpenedDepotItemCount(), 20);
    EXPECT_THAT(log, Contains(HasSubstr("goods 3 lie at position 401, outside the warehouse")));
    EXPECT_THAT(log, Contains(HasSubstr("goods 4 lie at position 0, outside the warehouse")));
}

TEST_F(Depot, ExtensionItemsLightTheCellsTheyPayForAndALockedCellOffersTheRest) {
    // Row 4 prices cells 16 to 20, row 5 cells 21 to 25, row 6 cells 26 to 30. The 3 items held,
    // at 1 a cell, therefore reach from 15 to 18.
    config::substitute(gameconfig::depotExtend, "rows,needGold,needItem\n4,2000,1\n5,2000,1\n6,3000,2\n");
    hold(1, DepotModel::EXTEND_ITEM_TYPE, 3);
    openDepot(15);
    for (const int position : {16, 18, 19})
        EXPECT_EQ(depotCell(position).findByName("open_grid") != nullptr, position <= 18) << position;

    // Opening cell 20 opens all of 16 to 20: 5 cells at 1 item each, or 5 times 2000, which is
    // 10000 diamonds. The 3 items are too few for it.
    tap(depotCell(20));
    EXPECT_TRUE(shows("立即扩展5格子"));
    EXPECT_TRUE(shows("将消耗5仓库拓展格或者花费10000钻石"));
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_depot_extend_tos depot_num: 20"});

    deliver<m_depot_extend_toc>("depot_num: 20");
    EXPECT_THAT(toasts(), Contains("开仓库成功"));
    EXPECT_FALSE(depotCell(20).findByName("open_grid"));
    // The cell is open and empty now, so a tap no longer offers an extension.
    tap(depotCell(20));
    EXPECT_EQ(requests(), Texts{});

    // The old stack is removed so that exactly 1 item is left. From 20 opened cells, at the price
    // of row 5, it reaches cell 21 and not 22.
    deliver<m_goods_update_toc>(goods(1, DepotModel::EXTEND_ITEM_TYPE, 0, 1));
    hold(2, DepotModel::EXTEND_ITEM_TYPE, 1);
    EXPECT_TRUE(depotCell(21).findByName("open_grid"));
    EXPECT_FALSE(depotCell(22).findByName("open_grid"));
}

TEST_F(Depot, GoodsReachingTheBagDoNotFlyWhileTheWarehouseIsOpen) {
    BagHooks::getInstance().funcButtonPosition = [](const std::string&) { return Vec2{900, 50}; };
    openDepot();
    deliver<m_goods_update_toc>(goods(1, STONE, 5, 1));
    EXPECT_FALSE(find("gainedGoods"));
    // Once the panel is closed the blocker lets go, and the same kind of update does fly; this
    // shows that the open panel was what held the first one back.
    closePanel(EventType::OPEN_CLOSE_DEPOT_VIEW);
    deliver<m_goods_update_toc>(goods(2, GEM, 5, 2));
    EXPECT_TRUE(find("gainedGoods"));
}

}  // namespace

}  // namespace depotTest
