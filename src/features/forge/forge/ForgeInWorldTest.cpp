#include "config/derived/Forge.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "features/forge/ForgeEvents.h"
#include "features/forge/forge/ForgeController.h"
#include "features/forge/forge/ForgeModel.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "support/WorldTest.h"

namespace forgeInWorldTest {

namespace {

using ForgeInWorld = WorldTest;

TEST_F(ForgeInWorld, AStrengtheningCostsItsPriceAndRaisesTheSlotOnTheServer) {
    auto& model = ForgeModel::getInstance();
    ASSERT_TRUE(advanceUntil([&] { return model.getSlotData().size() == ForgeSlotOrder::SLOTS; }));
    const int64_t before = model.getSlotInfoByKind(106)->reinforce_lv;
    const int64_t silver = myRole().allSilver(), stones = myRole().strong();
    const auto* price = gameconfig::equipSlotReinforceBySlot()[106].find(before);
    ASSERT_NE(price, nullptr);

    ForgeController::m_equip_slot_foster_tos(1, 106, 0, 1);
    ASSERT_TRUE(advanceUntil([&] { return model.getSlotInfoByKind(106)->reinforce_lv == before + 1; }));
    settle();
    EXPECT_EQ(myRole().allSilver(), silver - price->silver());
    EXPECT_EQ(myRole().strong(), stones - price->strong());
}

TEST_F(ForgeInWorld, AComposeTakesTheMaterialsAndGivesTheProduct) {
    constexpr int64_t GEM1 = 28610101, GEM2 = 28610102;
    domain<devserver::Bag>().add(player(), GEM1, 5);
    settle();
    const int64_t held = BagModel::getInstance().getAllGoodsBy410(GEM2);
    ForgeController::sendCastingRequest(GEM2, 2);
    ASSERT_TRUE(advanceUntil([&] { return BagModel::getInstance().getAllGoodsBy410(GEM2) == held + 2; }));
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(GEM1), 1);
    EXPECT_EQ(toasts().back(), "恭喜，合成成功！");

    ForgeController::sendCastingRequest(GEM2, 1);
    settle();
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(GEM1), 1);
    EXPECT_NE(toasts().back(), "恭喜，合成成功！");
}

}  // namespace

}  // namespace forgeInWorldTest
