/*
 * Opens the two count-selector views without their panel and checks that a tapped recipe shows its
 * costs and sends a compose request.
 */
#include "features/faction/factionEquip/FactionEquipTabs.h"
#include "runtime/screen/PanelManager.h"
#include "support/WorldTest.h"

namespace factionEquipLayoutsTest {

namespace {

using testing::Contains;
using testing::StartsWith;

/// The count-selector layouts, shown by themselves for the veteran of the demon faction.
class FactionEquipLayouts : public WorldTest {
protected:
    template <class View>
    void show() {
        PanelManager::pushView(std::make_unique<View>());
        settle();
        // Requests sent while opening are read and dropped, so that the tests look at what their
        // own taps send.
        requests();
    }
};

TEST_F(FactionEquipLayouts, TheUpgradeStripMakesTheChosenCardsProductByTheCount) {
    show<FactionEquipUpgradeView>();
    EXPECT_TRUE(shows("煞·精良装备"));
    EXPECT_TRUE(shows("装备选择"));
    tap("煞·7转装备(1)");
    EXPECT_TRUE(shows("2/2"));
    // Raises the count from 1 to 2, so the need doubles from 2 to 4 while the 2 held stay the
    // same.
    tap("plus");
    EXPECT_TRUE(shows("2/4")) << "the chosen card needs the count's materials";
    tap("合 成");
    EXPECT_THAT(requests(), Contains(StartsWith("m_item_compose_tos compose_id: 931")));
}

TEST_F(FactionEquipLayouts, MakingListsTheRecipesWithTheirCosts) {
    show<FactionEquipMakeView>();
    EXPECT_TRUE(shows("7转阵营装备"));
    EXPECT_TRUE(shows("合成数量："));
    tap("合 成");
    EXPECT_THAT(requests(), Contains(StartsWith("m_item_compose_tos compose_id: 931")));
}

}  // namespace

}  // namespace factionEquipLayoutsTest
