/*
 * Plays a day of spending through commands and checks that the red dot of the icon follows it and
 * goes out the next day.
 */
#include "features/recharge/dailyConsume/DailyConsumeModel.h"
#include "support/WorldTest.h"
#include "ui/basics/RedPoint.h"

namespace dailyConsumeWorldTest {

namespace {

/// A veteran on a merged server who spends diamonds through the developer commands.
class DailyConsumeWorld : public WorldTest {
protected:
    static bool dotOnIcon() {
        Node* icon = find("dailyconsume");
        return icon && ui::hasRedPoint(*icon);
    }
};

TEST_F(DailyConsumeWorld, SpendingLightsTheIconAndTheNextDayPutsItOut) {
    command("day 8");
    command("merge on");
    // dotOnIcon() also returns false for a missing icon, so the icon's presence is asserted before
    // its dot is checked.
    ASSERT_NE(find("dailyconsume"), nullptr);
    EXPECT_FALSE(dotOnIcon());
    command("recharge 500");
    command("spend 2000000");
    EXPECT_TRUE(DailyConsumeModel::getInstance().isNotice());
    EXPECT_TRUE(dotOnIcon()) << "the server's word reaches the icon";
    command("day 9");
    EXPECT_FALSE(dotOnIcon()) << "a new day has nothing spent";
}

}  // namespace

}  // namespace dailyConsumeWorldTest
