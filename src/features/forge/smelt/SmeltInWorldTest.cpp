/*
 * Runs smelting and the sale of gems against the local server. Each test puts goods in the
 * server's bag, lets the client catch up, sends the request through `ForgeController` and waits
 * until the bag model shows the result.
 */
#include "config/codes/ScoreKinds.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "features/forge/forge/ForgeController.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "support/WorldTest.h"

namespace smeltInWorldTest {

namespace {

using SmeltInWorld = WorldTest;

constexpr int64_t BLADE = 1011012, RUBY = 28600001;

// Reads the client's bag afresh at each call, so a test sees a smelt only once the server's change
// has arrived.
GoodsList blades() {
    GoodsList found;
    for (const GoodsPtr& goods : BagModel::getInstance().getEquipInBag())
        if (goods->typeId() == BLADE) found.push_back(goods);
    return found;
}

TEST_F(SmeltInWorld, ASmeltConsumesTheSecondItemAndCostsItsPrice) {
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), BLADE, 2));
    settle();
    ASSERT_EQ(blades().size(), 2u);
    // The ids are kept because the list shrinks: afterwards the one blade left must be the target,
    // not the consumed one.
    const int64_t target = blades()[0]->id(), consumed = blades()[1]->id();
    const int64_t ingots = myRole().allSilver();

    ForgeController::m_equip_ronglian_tos(target, consumed);
    ASSERT_TRUE(advanceUntil([] { return blades().size() == 1; }));
    settle();
    EXPECT_EQ(blades()[0]->id(), target);
    EXPECT_EQ(blades()[0]->p_goods().ronglian, 1) << "a first smelt is certain";
    EXPECT_EQ(myRole().allSilver(), ingots - 1'000'000);
}

TEST_F(SmeltInWorld, SoldGemsLeaveTheBagForGemScore) {
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), RUBY, 3));
    settle();
    const GoodsList gems = BagModel::getInstance().getGemstoneListInBag();
    const auto ruby = std::ranges::find_if(gems, [](const GoodsPtr& gem) { return gem->typeId() == RUBY; });
    ASSERT_NE(ruby, gems.end());
    // The pile's real count is used instead of 3, since the bag may have held rubies before. With
    // 3 in the pile the score rises by 3, not by 6, although the id is sent twice.
    const int64_t held = (*ruby)->p_goods().num, id = (*ruby)->id();
    const int64_t before = devserver::Roles::score(player(), ScoreType::JEMSTONE);
    // Named twice, sold once: each piece is worth one point.
    ForgeController::m_baoshi_recycle_tos({id, id});
    ASSERT_TRUE(advanceUntil([id] { return !BagModel::getInstance().getBagGoodsById(id); }));
    EXPECT_EQ(devserver::Roles::score(player(), ScoreType::JEMSTONE), before + held);
}

}  // namespace

}  // namespace smeltInWorldTest
