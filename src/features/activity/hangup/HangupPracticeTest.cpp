/*
 * Checks the panel's running count and the controller's offline record, using small substitute
 * tables and messages delivered as if by the server. SetUp puts the tables in place before it
 * opens the panel, and report() stands in for the idle event of the quests.
 */
#include "base/Text.h"
#include "features/activity/hangup/HangupPracticeController.h"
#include "features/quests/idleExp/IdleExpEvents.h"
#include "game/role/RoleModel.h"
#include "proto/lixianguaji.pb.h"
#include "support/ClientTest.h"
#include "tables/guaji.h"
#include "tables/levelVO.h"
#include "ui/windows/PanelOpener.h"

namespace hangupPracticeTest {

using namespace moxproto;

namespace {

using testing::Contains;

class HangupPractice : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // VIP 0 may practise an hour; a step is 100 experience, up to 1000.
        config::substitute(gameconfig::guaji, "onlineId,max_exp,v0Time\n1,1000,3600\n");
        // The row carries the role's current level, so that the step of 100 is found for this
        // role.
        config::substitute(gameconfig::levelVO,
                           "level,onlinePracticeExp\n" + text::number(myRole().level()) + ",100\n");
        HangupPracticeController::getInstance().openPanel();
        frame();
    }
    static void report(int64_t time, int64_t exp) {
        dispatchEvent<EventType::GUAJI_INFO_GUAJIPARACTICE_VIE>({time, exp});
    }
};

TEST_F(HangupPractice, TheCountAddsAStepEverySixthSecondUpToTheCap) {
    // 3587 seconds are used of 3600, which leaves 13.
    report(3600 - 13, 0);
    EXPECT_EQ(textOf("remaining"), "00:00:13");
    advance(1.05);
    EXPECT_EQ(textOf("remaining"), "00:00:12");
    EXPECT_EQ(textOf("exp"), "0");
    advance(1);
    EXPECT_EQ(textOf("exp"), "100") << "12 is a multiple of 6";
    // Longer than the 11 seconds left: the step at 6 brings the experience to 200, and none is
    // added at 0.
    skip(20);
    frame();
    EXPECT_EQ(textOf("remaining"), "00:00:00");
    EXPECT_EQ(textOf("exp"), "200");

    // The stored experience already equals the cap, so the full hour stays.
    report(0, 1000);
    advance(2.5);
    EXPECT_EQ(textOf("remaining"), "01:00:00") << "at the cap the count stops without lowering the time";
    report(3700, 0);
    EXPECT_EQ(textOf("remaining"), "00:00:00");
}

TEST_F(HangupPractice, OfflineExperienceIsClaimedAtTheNpc) {
    deliver<m_lixianguaji_info_toc>("time: 65 giftnum: 500");
    EXPECT_EQ(textOf("offline"), "00:01:05");
    // A refused claim shows its reason and keeps the stored 500; the empty reply below is a
    // success and clears the record.
    deliver<m_lixianguaji_fetch_toc>("err_code: 1 reason: \"无可领取经验\"");
    EXPECT_THAT(toasts(), Contains("无可领取经验"));
    EXPECT_EQ(HangupPracticeController::getInstance().offlineInfo().giftnum, 500);
    deliver<m_lixianguaji_fetch_toc>("");
    EXPECT_EQ(textOf("offline"), "00:00:00");

    closePanel(EventType::OPEN_CLOSE_HANGUPPRACTICE_VIEW);
    EXPECT_THAT(panels(), Contains("NpcActivityExpGetView")) << "a close request leads there too";
}

}  // namespace

}  // namespace hangupPracticeTest
