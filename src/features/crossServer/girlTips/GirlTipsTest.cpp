#include "features/crossServer/girlTips/GirlTipsController.h"
#include "support/CrossServerFixture.h"

namespace girlTipsTest {

using namespace testing;

namespace {

using GirlTips = CrossServerTest;

TEST_F(GirlTips, EachHintStaysUntilATouchAnywhere) {
    openPanel<EventType::OPEN_CLOSE_GIRL_TIPS_VIEW>({"冲吧<b>勇士"});
    openPanel<EventType::OPEN_CLOSE_GIRL_TIPS_VIEW>({"第二条"});
    closePanel(EventType::OPEN_CLOSE_GIRL_TIPS_VIEW);
    EXPECT_TRUE(shows("冲吧<b>勇士"));
    EXPECT_TRUE(shows("第二条"));
    tap("第二条");
    EXPECT_FALSE(shows("第二条"));
    EXPECT_TRUE(shows("冲吧<b>勇士"));
    skip(60);
    tap("冲吧<b>勇士");
    EXPECT_FALSE(shows("冲吧<b>勇士"));
}

}  // namespace

}  // namespace girlTipsTest
