#include "engine/Stage.h"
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

// The hint stands in front of the open panel, over the whole screen: the back key removes it as a touch would, the
// newest first, and only then goes to the panel behind.
TEST_F(GirlTips, TheBackKeyRemovesTheHintBeforeThePanelBehindIt) {
    openPanel(EventType::OPEN_CLOSE_BAG_VIEW);
    frame();
    const Texts stack = panels();
    ASSERT_FALSE(stack.empty());
    const Texts hints = {"第一条", "第二条"};
    for (const std::string& hint : hints) openPanel<EventType::OPEN_CLOSE_GIRL_TIPS_VIEW>({hint});
    for (size_t left = hints.size(); left > 0; --left) {
        Stage::getInstance().pressKey(Key::Back);
        frame();
        EXPECT_FALSE(shows(hints[left - 1]));
        EXPECT_EQ(left > 1, shows(hints[0])) << "the older hint stays until its own press";
        EXPECT_EQ(panels(), stack);
    }
    Stage::getInstance().pressKey(Key::Back);
    frame();
    EXPECT_THAT(panels(), IsEmpty());
}

}  // namespace

}  // namespace girlTipsTest
