/*
 * Plays the panel against the development server's pond instead of replies written by hand, so
 * that price, count and bag have to agree on both sides. Each test notes the purse, the count or
 * the bag beforehand and compares the differences, so it does not depend on what the role starts
 * with.
 */
#include <utility>
#include <vector>

#include "devserver/domains/GameMaster.h"
#include "features/serverEvents/fishing/FishingModel.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/PanelManager.h"
#include "support/WorldTest.h"

namespace fishingWorldTest {

using testing::Contains;

namespace {

using FishingWorld = WorldTest;

TEST_F(FishingWorld, ACastCostsItsPriceIsCountedForTheDayAndBringsACatch) {
    const int64_t diamonds = myRole().allGold();
    openPanel(EventType::OPEN_CLOSE_FISHING_VIEW);
    settle();
    const int64_t before = *FishingModel::getInstance().daily_times;
    tap("钓鱼1次");
    settle();
    EXPECT_EQ(myRole().allGold(), diamonds - 9000) << "bound diamonds first, as the panel counts them";
    EXPECT_EQ(*FishingModel::getInstance().daily_times, before + 1);
    EXPECT_THAT(panels(), Contains("FishingRewardView"));

    // Opening the panel again asks the server for its own count, which must match the one the
    // client added up: one more, not two.
    closePanel(EventType::OPEN_CLOSE_FISHING_VIEW);
    openPanel(EventType::OPEN_CLOSE_FISHING_VIEW);
    settle();
    EXPECT_EQ(*FishingModel::getInstance().daily_times, before + 1);
}

// The count that the reply adds on the client is the one the state tells it next, and what the catch view shows is in
// the bag.
TEST_F(FishingWorld, TenAndAHundredCastsCountAsManyAndPutTheirCatchIntoTheBag) {
    struct Case {
        const char* button;
        int64_t casts;
        std::vector<std::pair<int64_t, int64_t>> catches;
    };
    // Ten casts list no catch because the development server sends none with them: their fish
    // waits to be reeled in.
    const Case cases[] = {
        {"钓鱼10次", 10, {}},
        {"钓鱼100次", 100, {{2000754, 40}, {2000755, 30}, {2000691, 20}, {2000731, 10}}},
    };
    // Enough for both cases together: 72000 + 720000 = 792000.
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "t4_gold 1000000"), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Clears what the previous case left open, so that each starts from a fresh panel.
        PanelManager::clearView();
        openPanel(EventType::OPEN_CLOSE_FISHING_VIEW);
        settle();
        const int64_t before = *FishingModel::getInstance().daily_times;
        std::vector<int64_t> held;
        // Counted before the tap, since the bag may already hold some of these items.
        for (const auto& [typeId, count] : c.catches) held.push_back(BagModel::getInstance().getAllGoodsBy410(typeId));
        tap(c.button);
        settle();
        EXPECT_EQ(*FishingModel::getInstance().daily_times, before + c.casts);
        for (size_t i = 0; i < c.catches.size(); ++i)
            EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(c.catches[i].first), held[i] + c.catches[i].second)
                << c.catches[i].first;
    }
}

}  // namespace

}  // namespace fishingWorldTest
