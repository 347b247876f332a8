/*
 * Plays the warehouse against the development server and compares the client's cells with the
 * server's own containers. Each test opens the panel, sends its requests through the same events
 * and controller calls as the interface, and lets the replies settle before it looks. The
 * comparison turns both sides into text, so a failure shows which cell differs. The last test does
 * this after a long seeded mix of bag and warehouse operations.
 */
#include <array>
#include <tuple>

#include <fmt/format.h>

#include "base/Random.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "features/inventory/bag/BagController.h"
#include "features/inventory/depot/DepotController.h"
#include "game/items/ItemActionEvents.h"
#include "game/role/RoleModel.h"
#include "support/Environment.h"
#include "support/WorldTest.h"

namespace depotInWorldTest {

namespace {

class DepotInWorld : public WorldTest {
protected:
    static BagModel& bag() { return BagModel::getInstance(); }
    static DepotModel& depot() { return DepotModel::getInstance(); }

    void openDepot() {
        openPanel(EventType::OPEN_CLOSE_DEPOT_VIEW);
        // The first opening needs a round trip to the server, so time is advanced until the panel
        // is really there.
        ASSERT_TRUE(advanceUntil([] { return DepotController::isDepotViewOpen(); }));
    }
    /// What lies in each opened cell, on the server and in the client.
    static std::string cellsOf(const devserver::Container& container) {
        std::string cells;
        for (int position = 1; position <= container.opened(); ++position) {
            const auto* goods = container.at(position);
            // An empty cell is a null here but a record with id 0 in the client; both versions
            // leave it out, so that the texts can match.
            if (goods) cells += fmt::format("{}:{}x{}/{} ", position, goods->typeid_(), goods->num(), goods->id());
        }
        return cells;
    }
    // Positions count from 1 while the list counts from 0, hence the position - 1. Goods 12, five
    // of type 20700101 in cell 3, become "3:20700101x5/12 ".
    static std::string cellsOf(const GoodsList& cells, int opened) {
        std::string text;
        for (int position = 1; position <= opened; ++position) {
            const GoodsRecord& record = cells.at(position - 1)->p_goods();
            if (record.id != 0) text += fmt::format("{}:{}x{}/{} ", position, record.typeid_, record.num, record.id);
        }
        return text;
    }
    void expectSameCells() {
        // Both containers are compared, since a move that goes wrong on one side only would
        // otherwise pass.
        EXPECT_EQ(cellsOf(bag().getAllBagGoodsByBagPosition(), bag().getOpenedBagItemCount()),
                  cellsOf(devserver::Bag::container(player())));
        EXPECT_EQ(cellsOf(depot().getAllDepotModels(), depot().getOpenedDepotItemCount()),
                  cellsOf(devserver::Bag::container(player(), BAG_ID_DEPOT)));
    }
};

TEST_F(DepotInWorld, GoodsGoIntoTheWarehouseAndComeBack) {
    openDepot();
    expectSameCells();
    const GoodsPtr stones = bag().findFirst(20700101);
    // The id is kept apart because a cell's model takes the record of whatever lies there next;
    // after the move the pointer no longer stands for these goods.
    const int64_t id = stones->id();
    dispatchEvent<EventType::REQUSET_PUT_DEPOT>(stones);
    settle();
    EXPECT_FALSE(bag().getBagGoodsById(id));
    ASSERT_TRUE(depot().getGoodsById(id));
    expectSameCells();

    // The goods are looked up again in the warehouse, as their model there is a different one from
    // the bag's.
    dispatchEvent<EventType::REQUEST_PUT_BAG>(depot().getGoodsById(id));
    settle();
    EXPECT_TRUE(bag().getBagGoodsById(id));
    EXPECT_FALSE(depot().getGoodsById(id));
    DepotController::sendTidyDepot();
    settle();
    expectSameCells();
}

TEST_F(DepotInWorld, ExtensionItemsOpenCellsBeforeDiamondsDo) {
    openDepot();
    const int opened = depot().getOpenedDepotItemCount();
    // The steps below rely on this start: the bag's extension items pay for exactly three more
    // cells.
    ASSERT_EQ(depot().getLastPosByExtend(), opened + 3);
    const int64_t diamonds = myRole().gold_bind();
    // The request names the last cell to open, not how many, so this asks for three cells at once.
    DepotController::sendOpenDepotGridHandler(opened + 3);
    settle();
    EXPECT_EQ(depot().getOpenedDepotItemCount(), opened + 3);
    // All the items are used up and the diamonds are untouched, which leaves the next cell to be
    // paid for in diamonds alone.
    EXPECT_EQ(bag().getAllGoodsBy410(DepotModel::EXTEND_ITEM_TYPE), 0);
    EXPECT_EQ(myRole().gold_bind(), diamonds);

    DepotController::sendOpenDepotGridHandler(opened + 4);
    settle();
    EXPECT_EQ(depot().getOpenedDepotItemCount(), opened + 4);
    EXPECT_LT(myRole().gold_bind(), diamonds);
    expectSameCells();
}

TEST_F(DepotInWorld, ARandomRunLeavesBagAndWarehouseAsTheServerHasThem) {
    // A fixed seed makes a failing run repeatable; SWEEP_SEED and STORAGE_OPERATIONS vary or
    // lengthen it without a rebuild.
    Random::seed(environment("SWEEP_SEED", 11));
    const int64_t operations = environment("STORAGE_OPERATIONS", 300);
    const std::array<int64_t, 5> KINDS{24000201, 1011004, 20500101, ItemId::MEDICINE, 20700101};
    openDepot();
    const auto anyHeld = [] {
        const GoodsList held = bag().getAllBagGoods();
        // Null for an empty bag, since there is nothing to pick from; the callers test for it and
        // skip the step.
        return held.empty() ? nullptr : Random::pick(held);
    };
    for (int64_t step = 0; step < operations; ++step) {
        switch (Random::between(0, 7)) {
            case 0:
                // A full bag takes nothing, and the run goes on.
                std::ignore = domain<devserver::Bag>().add(player(), Random::pick(KINDS), Random::between(1, 40));
                break;
            case 1:
                if (const GoodsPtr goods = anyHeld())
                    BagController::sendSwapGoodsHandler(
                        static_cast<int>(Random::between(1, bag().getOpenedBagItemCount())), BAG_ID_MAIN, goods->id());
                break;
            case 2:
                // A split must leave at least one on each side: a stack of 2 can only give 1, and
                // a single item would make the range 1 to 0.
                if (const GoodsPtr goods = anyHeld(); goods && goods->num() > 1)
                    dispatchEvent<EventType::REQUEST_SPLIT_GOODS>({goods, Random::between(1, goods->num() - 1)});
                break;
            case 3:
                if (const GoodsPtr medicine = bag().findFirst(ItemId::MEDICINE))
                    dispatchEvent<EventType::REQUEST_USE_GOODS>(medicine);
                break;
            case 4: Random::chance(0.5) ? BagController::sendTidyBag() : DepotController::sendTidyDepot(); break;
            // Two numbers share this branch, so storing is tried more often than any other single
            // operation. Goods whose configuration does not allow storing are passed over.
            case 5:
            case 6:
                if (const GoodsPtr goods = anyHeld(); goods && goods->itemConfig().canDepot() == 1)
                    dispatchEvent<EventType::REQUSET_PUT_DEPOT>(goods);
                break;
            default:
                GoodsList stored;
                // The list holds every cell, empty ones included, so those with id 0 are filtered
                // out before one is picked.
                for (const GoodsPtr& cell : depot().getAllDepotModels())
                    if (cell->id() != 0) stored.push_back(cell);
                if (!stored.empty()) dispatchEvent<EventType::REQUEST_PUT_BAG>(Random::pick(stored));
        }
        // Each operation is answered before the next is chosen, so that the next picks from
        // up-to-date cells.
        settle();
    }
    advance(1);
    expectSameCells();
}

}  // namespace

}  // namespace depotInWorldTest
