/*
 * Runs an inheritance against the development server's world rather than with hand-written
 * replies. Requests go out through ForgeController, and the tests advance the world until the
 * client's bag model shows the result. One test prepares its own pieces on the server, the other
 * relies on what the ready-made role carries.
 */
#include <algorithm>

#include "devserver/domains/Bag.h"
#include "features/forge/forge/ForgeController.h"
#include "features/forge/inherit/InheritSelection.h"
#include "game/items/BagModel.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "support/WorldTest.h"

namespace inheritInWorldTest {

namespace {

using InheritInWorld = WorldTest;

constexpr int64_t BLADE = 1011012, ARMOUR = 1021003;

TEST_F(InheritInWorld, TheStrengtheningPassesOnForItsPrice) {
    auto& bag = domain<devserver::Bag>();
    // Two blades are added, and the check on the ids below makes sure they lie in the bag as two
    // separate goods, one to give and one to receive.
    ASSERT_TRUE(bag.add(player(), BLADE, 2));
    auto container = devserver::Bag::container(player());
    std::vector<int64_t> ids;
    for (const auto& goods : container.goods())
        if (goods.typeid_() == BLADE) ids.push_back(goods.id());
    ASSERT_EQ(ids.size(), 2u);
    // Written straight into the server's container; the client's model is read only after
    // settle().
    container.find(ids[0])->set_reinforce_result(25);
    settle();
    const int64_t ingots = myRole().allSilver();

    ForgeController::sendInheritRequest(*BagModel::getInstance().getBagGoodsById(ids[0]),
                                        *BagModel::getInstance().getBagGoodsById(ids[1]));
    ASSERT_TRUE(advanceUntil([&] {
        const GoodsPtr target = BagModel::getInstance().getBagGoodsById(ids[1]);
        return target && target->p_goods().reinforce_result == 25;
    }));
    settle();
    EXPECT_EQ(BagModel::getInstance().getBagGoodsById(ids[0])->p_goods().reinforce_result, 0);
    // The price is 1,000 for a point, so 25 points cost 25,000. Comparing with the amount held
    // before keeps the test free of the role's starting wealth.
    EXPECT_EQ(myRole().allSilver(), ingots - 25'000);
}

// Played in a window: no piece of the ready-made role was strengthened, so every touch of the panel was refused with
// "请选择已强化的装备作为源装备".
TEST_F(InheritInWorld, TheReadyMadeRoleHoldsAStrengthenedPieceToPassOnToAnotherOfItsKind) {
    GoodsList pieces;
    for (const GoodsPtr& goods : BagModel::getInstance().getAllBagGoods())
        if (goods->typeId() == ARMOUR) pieces.push_back(goods);
    // A strengthened and a plain piece of the same type are both needed, as the source and the
    // target.
    const auto strengthened =
        std::ranges::find_if(pieces, [](const GoodsPtr& goods) { return goods->p_goods().reinforce_result > 0; });
    ASSERT_NE(strengthened, pieces.end());
    const auto plain =
        std::ranges::find_if(pieces, [](const GoodsPtr& goods) { return goods->p_goods().reinforce_result == 0; });
    ASSERT_NE(plain, pieces.end());
    // Points and target id are noted before the request, because the inheritance changes the
    // strengthening and the target is looked up afresh by id while waiting.
    const int points = (*strengthened)->p_goods().reinforce_result;
    const int64_t targetId = (*plain)->id();

    InheritSelection selection;
    EXPECT_EQ(selection.touch(*strengthened, pieces).outcome, InheritSelection::Outcome::Source);
    EXPECT_EQ(selection.touch(*plain, pieces).outcome, InheritSelection::Outcome::Target);
    const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition((*plain)->kind());
    ASSERT_TRUE(worn);
    const int64_t wornId = worn->id();
    // A missing price becomes -1, which cannot equal a positive number of points times 1,000, so
    // the next check fails instead of reading an empty optional.
    const int64_t ingots = myRole().allSilver(), price = selection.price().value_or(-1);
    EXPECT_EQ(price, points * 1'000);
    ForgeController::sendInheritRequest(*selection.source(), *selection.target());
    ASSERT_TRUE(advanceUntil([&] {
        const GoodsPtr target = BagModel::getInstance().getBagGoodsById(targetId);
        return target && target->p_goods().reinforce_result == points;
    }));
    settle();
    EXPECT_EQ(myRole().allSilver(), ingots - price);
    EXPECT_THAT(toasts(), testing::Contains("继承成功"));
    // Time is given for an offer to wear the piece to take effect; the id at that position must
    // still be the old one.
    advance(15);
    EXPECT_EQ(WornModel::getInstance().getEquipsByLoadPosition((*plain)->kind())->id(), wornId)
        << "the piece is weaker than the worn one, so that nothing offers to wear it";
}

}  // namespace

}  // namespace inheritInWorldTest
