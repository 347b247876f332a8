/*
 * Tests the idle practice panel from the outside: events stand in for the main screen's button and
 * the server's reports, and the checks read the panel's texts, the requests sent and the flags
 * told to the main screen. Time moves only as a test advances it, and the substituted tables fix
 * the allowance and the experience, so the expected numbers can be worked out by hand.
 */
#include "base/Text.h"
#include "features/activity/guaJiPractice/GuaJiParacticeController.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/quests/idleExp/IdleExpEvents.h"
#include "game/role/RoleModel.h"
#include "support/ClientTest.h"
#include "tables/guaji.h"
#include "tables/levelVO.h"
#include "ui/windows/PanelOpener.h"

namespace guaJiParacticeTest {

namespace {

class GuaJiParactice : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // VIP 0 may practise an hour; a step is 100 experience, up to 1000.
        config::substitute(gameconfig::guaji, "onlineId,max_exp,v0Time\n1,1000,3600\n");
        // The row is written for the level that the test role has, so the step is 100 whatever
        // that level is.
        config::substitute(gameconfig::levelVO,
                           "level,onlinePracticeExp\n" + text::number(myRole().level()) + ",100\n");
        // Keeps each flag in the order told, so a test sees repeated and surplus events too.
        listen<EventType::UPDATE_GUA_JI_BTN_STATES>(
            this, [this](const PracticePanelState& state) { states.push_back(state.btnClickFlag); });
    }
    static bool isOpen() { return PanelRegistry::find("GuaJiParacticeView")->isOpen(); }
    // The time is what has been used of the allowance, not what is left: 3600 - 12 leaves 12
    // seconds.
    static void report(int64_t time, int64_t exp) {
        dispatchEvent<EventType::GUAJI_INFO_GUAJIPARACTICE_VIE>({time, exp});
    }
    void grow() {
        dispatchEvent<EventType::CLICKED_GUAJIPARACTICE_BUTTON>();
        // A little more than the 0.6 seconds of the animation, so its end callback has run.
        advance(0.7);
        requests();
    }
    std::vector<bool> states;
};

TEST_F(GuaJiParactice, TheMainScreenButtonGrowsAndShrinksThePanel) {
    dispatchEvent<EventType::CLICKED_GUAJIPARACTICE_BUTTON>();
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(requests(), Texts{"m_guaji_info_tos"}) << "each panel asks afresh";
    EXPECT_TRUE(states.empty()) << "told only once it has grown";
    advance(0.7);
    EXPECT_EQ(states, std::vector{true});
    EXPECT_TRUE(GuaJiParacticeController::getInstance().isShown());

    dispatchEvent<EventType::CLICKED_GUAJIPARACTICE_BUTTON>();
    EXPECT_TRUE(isOpen()) << "it shrinks first";
    advance(0.7);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(states, (std::vector{true, false}));

    // This close carries no shrinking: the flag is told at once, with no time advanced.
    closePanel(EventType::OPEN_CLOSE_GUAJIPARACTICE_VIEW);
    EXPECT_EQ(states, (std::vector{true, false, false})) << "a close without a panel still tells the main screen";
}

TEST_F(GuaJiParactice, TheCountAddsAStepEverySixthSecondAndFloatsIt) {
    grow();
    report(3600, 0);
    EXPECT_EQ(textOf("remaining"), "00:00:00") << "no allowance left";
    report(3600 - 12, 0);
    EXPECT_EQ(textOf("remaining"), "00:00:12");
    // Just over one second, enough for a single tick of the count.
    advance(1.05);
    EXPECT_EQ(textOf("exp"), "100") << "12 is a multiple of 6";
    EXPECT_TRUE(shows("挂机经验值+100"));
    // Longer than the seconds left, so the count must stop at zero by itself. Steps fall at 12 and
    // 6 and none at 0, which makes 200 and not 300.
    skip(20);
    frame();
    EXPECT_EQ(textOf("remaining"), "00:00:00");
    EXPECT_EQ(textOf("exp"), "200") << "at 12 and 6";
}

TEST_F(GuaJiParactice, AFullStorageWarnsAndStopsTheCount) {
    grow();
    // The experience equals max_exp while the whole hour is unused, so only the full storage can
    // hold the count back.
    report(0, 1000);
    EXPECT_TRUE(shows("储存修炼经验已满，请先领取!"));
    EXPECT_TRUE(shows("前往"));
    EXPECT_TRUE(shows("传送"));
    advance(2.5);
    // A running count would have shown 00:59:58 by now.
    EXPECT_EQ(textOf("remaining"), "01:00:00") << "no count runs";
}

TEST_F(GuaJiParactice, TimesShowAsHoursMinutesAndSeconds) {
    // Ten hours replace the hour from SetUp, so that the hours can reach two digits.
    config::substitute(gameconfig::guaji, "onlineId,max_exp,v0Time\n1,1000,36000\n");
    grow();
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5, which also checks that single digits are padded with
    // a zero.
    report(36000 - 3725, 0);
    EXPECT_EQ(textOf("remaining"), "01:02:05");
    report(0, 0);
    EXPECT_EQ(textOf("remaining"), "10:00:00");
}

}  // namespace

}  // namespace guaJiParacticeTest
