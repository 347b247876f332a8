/*
 * Tests the star-soul stages in two ways. The StarSoulRules test feeds the client hand-written
 * boss updates and looks at the requests it sends, while the StarSoulPlay tests let the client and
 * the development server answer each other and wait for the outcome. The waits are bounded polls,
 * because a reply arrives some frames after its request.
 */
#include "config/WorldConstants.h"
#include "devserver/domains/Roles.h"
#include "proto/copy.pb.h"
#include "proto/dabao_fb.pb.h"
#include "proto/xinghun_fb.send.h"
#include "runtime/screen/PanelManager.h"
#include "support/ChallengeFixture.h"

namespace starSoulTest {

using namespace moxproto;
using namespace testing;

namespace {

using StarSoulRules = ChallengeRules;

TEST_F(StarSoulRules, StarSoulBossOpensTheNextStageAndTheLastOneTheWayOut) {
    changeRole([](auto& attr) { attr.set_grade(20); });
    arriveOn(640017);
    EXPECT_EQ(textOf("boss"), "击杀BOSS名称（0/1）");
    deliver<m_dabao_fb_boss_update_toc>("boss_info { typeid: 64001701 state: 1 }");
    tap("下一关");
    // This tap falls within the button's cooling time of one second, so only one request goes out.
    tap("下一关");
    EXPECT_EQ(requests(), Texts{"m_xinghun_fb_next_tos"});

    arriveOn(640013);
    EXPECT_EQ(textOf("level"), "当前关数：5");
    deliver<m_dabao_fb_boss_update_toc>("boss_info { typeid: 64001301 state: 1 }");
    EXPECT_FALSE(shows("前往下一关"));
    // Long enough for the closing count of the last stage to run out, after which the quit request
    // must have gone out exactly once.
    advance(31);
    EXPECT_THAT(requests(), Contains("m_copy_quit_tos").Times(1));
}

/// The veteran at a rebirth grade that the stages are for, before the material dungeons' panel.
class StarSoulPlay : public ChallengePlay {
protected:
    static constexpr int64_t FIRST_STAGE = 640017, SECOND_STAGE = 640016;

    void SetUp() override {
        ChallengePlay::SetUp();
        // The grade is set in the server's saved role and again in the client's model, as both
        // sides hold one of their own.
        player().saved<p_role_detail>().mutable_attr()->set_grade(STAGE_GRADE);
        RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_grade(STAGE_GRADE); });
    }

    void enterFromThePanel() {
        open(EventType::OPEN_CLOSE_CAILIAO_FB_VIEW);
        tap("星魂副本");
        tap("进入副本");
        settle();
    }

    // Polled before any toast may exist, and back() on an empty list is undefined.
    static bool toastIs(const char* text) { return !toasts().empty() && toasts().back() == text; }

private:
    static constexpr int STAGE_GRADE = 20;
};

TEST_F(StarSoulPlay, AStageIsLeftForTheNextOnceItsBossFallsAndNotBefore) {
    enterFromThePanel();
    ASSERT_EQ(currentMap(), FIRST_STAGE);
    EXPECT_EQ(textOf("level"), "当前关数：1");
    EXPECT_THAT(textOf("boss"), AllOf(StartsWith("击杀："), EndsWith("（0/1）")))
        << "the server names the boss on arrival";

    send::m_xinghun_fb_next_tos();  // as a second client's button would, before the kill
    ASSERT_TRUE(advanceUntil([] { return toastIs("成功击杀BOSS可进入下一关"); }, 3));
    EXPECT_EQ(currentMap(), FIRST_STAGE);

    killAll();
    ASSERT_TRUE(advanceUntil([] { return textOf("boss").ends_with("（1/1）"); }, 3));
    tap("下一关");
    ASSERT_TRUE(advanceUntilOn(SECOND_STAGE));
    settle();
    EXPECT_EQ(textOf("level"), "当前关数：2");
    EXPECT_THAT(textOf("boss"), AllOf(StartsWith("击杀："), EndsWith("（0/1）")));
}

TEST_F(StarSoulPlay, AnEntryWithoutChallengesLeftIsRefusedByItsOwnReplyAndLeavesNothingBehind) {
    // This is the counter that the server's enter() raises; 99 uses bring the challenges left to
    // zero or below.
    player().daily("starSoul.used") = 99;
    EXPECT_TRUE(aRefusalEndsItsMove([this] {
        enterFromThePanel();
        ASSERT_TRUE(advanceUntil([] { return toastIs("今日次数已用完"); }, 3));
        EXPECT_EQ(currentMap(), MAIN_CITY_MAP_ID);
    }));
}

}  // namespace

}  // namespace starSoulTest
