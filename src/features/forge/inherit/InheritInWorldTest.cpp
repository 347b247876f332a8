#include "devserver/domains/Bag.h"
#include "features/forge/forge/ForgeController.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "support/WorldTest.h"

namespace inheritInWorldTest {

namespace {

using InheritInWorld = WorldTest;

constexpr int64_t BLADE = 1011012;

TEST_F(InheritInWorld, TheStrengtheningPassesOnForItsPrice) {
    auto& bag = domain<devserver::Bag>();
    bag.add(player(), BLADE, 2);
    auto container = devserver::Bag::container(player());
    std::vector<int64_t> ids;
    for (const auto& goods : container.goods())
        if (goods.typeid_() == BLADE) ids.push_back(goods.id());
    ASSERT_EQ(ids.size(), 2u);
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
    EXPECT_EQ(myRole().allSilver(), ingots - 25'000);
}

}  // namespace

}  // namespace inheritInWorldTest
