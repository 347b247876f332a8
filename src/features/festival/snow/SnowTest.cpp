#include "features/festival/hub/MiscActivityModel.h"
#include "support/HolidayHubTest.h"
#include "ui/windows/PanelOpener.h"

namespace {

using testing::Contains;
using testing::Not;

/// The veteran holds 30 snowflakes and has handed in none today.
class Snow : public HolidayHubTest {
protected:
    void SetUp() override {
        enterWorld();
        openHub(holiday::SNOWMAN);
    }
    static bool snowing() {
        const auto* slot = PanelRegistry::find("SnowEffect");
        return slot && slot->isOpen();
    }
};

TEST_F(Snow, SnowHandedInGrowsTheSnowmanOpensABoxAndSnowsForAWhile) {
    tap("前 往");
    settle();
    EXPECT_THAT(panels(), Contains("MakeSnowmanView"));
    EXPECT_EQ(textOf("held"), "30");
    requests();
    tap("提交");
    settle();
    EXPECT_THAT(requests(), Contains("m_jieri_duixueren_submit_tos submit_num: 30"));
    EXPECT_EQ(textOf("handed"), "30");
    EXPECT_EQ(textOf("held"), "0");
    EXPECT_EQ(MiscActivityModel::getInstance().isRedPoint(holiday::SNOWMAN), true);
    // The snowfall plays once, over everything, and ends by itself.
    EXPECT_TRUE(snowing());
    advance(15);
    EXPECT_FALSE(snowing());
    requests();
    tap("box1");
    settle();
    EXPECT_THAT(requests(), Contains("m_jieri_duixueren_fetch_tos id: 1"));
}

}  // namespace
