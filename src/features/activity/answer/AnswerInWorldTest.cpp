#include "config/InstanceMaps.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"
#include "ui/windows/PanelOpener.h"

namespace answerInWorldTest {

namespace {

using AnswerInWorld = WorldTest;

TEST_F(AnswerInWorld, TheMessengerTakesTheRoleToTheQuizWhereItsScoresShow) {
    openPanel(EventType::OPEN_ANSWER_ENTER_VIEW);
    settle();
    tap("进入副本");
    ASSERT_TRUE(advanceUntilOn(QUIZ_MAP_ID));
    world().play("quizScores");
    ASSERT_TRUE(advanceUntil([] { return PanelRegistry::find("AnswerInfoView")->isOpen(); }));
    EXPECT_EQ(textOf("rank"), "我的排名：3");

    dispatchEvent<EventType::QUICT_ANSWER_MAP>();
    EXPECT_FALSE(PanelRegistry::find("AnswerInfoView")->isOpen());
    ASSERT_TRUE(advanceUntilOff(QUIZ_MAP_ID));
}

}  // namespace

}  // namespace answerInWorldTest
