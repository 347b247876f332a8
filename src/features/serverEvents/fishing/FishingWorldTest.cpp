#include "features/serverEvents/fishing/FishingModel.h"
#include "game/role/RoleModel.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"

namespace fishingWorldTest {

using testing::Contains;

namespace {

using FishingWorld = WorldTest;

TEST_F(FishingWorld, ACastCostsItsPriceIsCountedForTheDayAndBringsACatch) {
    const int64_t diamonds = myRole().gold();
    openPanel(EventType::OPEN_CLOSE_FISHING_VIEW);
    settle();
    const int64_t before = *FishingModel::getInstance().daily_times;
    tap("钓鱼1次");
    settle();
    EXPECT_EQ(myRole().gold(), diamonds - 9000);
    EXPECT_EQ(*FishingModel::getInstance().daily_times, before + 1);
    EXPECT_THAT(panels(), Contains("FishingRewardView"));

    closePanel(EventType::OPEN_CLOSE_FISHING_VIEW);
    openPanel(EventType::OPEN_CLOSE_FISHING_VIEW);
    settle();
    EXPECT_EQ(*FishingModel::getInstance().daily_times, before + 1);
}

}  // namespace

}  // namespace fishingWorldTest
