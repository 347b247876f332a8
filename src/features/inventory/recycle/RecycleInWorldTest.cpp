#include "devserver/domains/Bag.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"

namespace recycleInWorldTest {

namespace {

using testing::Contains;

using RecycleInWorld = WorldTest;

BagModel& bag() {
    return BagModel::getInstance();
}

TEST_F(RecycleInWorld, TheBagsRecycleButtonOpensTheRecyclePanel) {
    openPanel(EventType::OPEN_CLOSE_BAG_VIEW);
    settle();
    tap("回 收");
    settle();
    EXPECT_THAT(panels(), Contains("EquipRecycleView2"));
    EXPECT_TRUE(shows("确认回收"));
}

// The stones are the role's strengthening stones, which the forge's strengthening spends; before, they came as goods
// of the bag, which the forge does not count, so that a role that had recycled still read "当前拥有：0强化石".
TEST_F(RecycleInWorld, RecycledPiecesLeaveTheBagForStonesAndDiamonds) {
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), {{1011001, 3}}));
    settle();
    const int64_t stoneGoods = bag().getAllGoodsBy410(22010001), stones = myRole().strong();
    const int64_t diamonds = myRole().gold_bind();
    openPanel(EventType::OPEN_CLOSE_EQUIP_RECYCLE_VIEW);
    settle();
    tap("100级以下");
    tap("确认回收");
    settle();
    EXPECT_EQ(bag().getAllGoodsBy410(1011001), 0);
    EXPECT_GT(myRole().strong(), stones);
    EXPECT_EQ(bag().getAllGoodsBy410(22010001), stoneGoods);
    EXPECT_GE(myRole().gold_bind(), diamonds);
    EXPECT_TRUE(shows("强化石×"));
}

}  // namespace

}  // namespace recycleInWorldTest
