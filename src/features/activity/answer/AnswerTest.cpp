/*
 * Tests the quiz's client side alone: server messages are delivered by hand as text, and the
 * requests the client would send are read back as text. Each test sets up the map state it needs,
 * then checks which panels, toasts and requests follow. Together they pin down when a question
 * opens and closes, how partial info messages add up, and how the windows over the side panel are
 * stacked.
 */
#include "config/InstanceMaps.h"
#include "engine/Stage.h"
#include "features/activity/answer/AnswerEvents.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "proto/answer.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "tables/answer.h"
#include "tables/gameDesc.h"
#include "ui/windows/BackKey.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/RuleDescView.h"

namespace answerTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;

class Answer : public ClientTest {
protected:
    static bool isOpen(std::string_view panel) { return PanelRegistry::find(panel)->isOpen(); }
    // Puts the role on the quiz map without a server. The last call discards the requests sent so
    // far, so that a test can compare the exact list of its own.
    void onQuizMap() {
        gameGlobal().map.mapId = QUIZ_MAP_ID;
        dispatchEvent<EventType::CHANGED_MAP>();
        requests();
    }
};

TEST_F(Answer, TheMessengerLetsTheRoleIn) {
    openPanel(EventType::OPEN_ANSWER_ENTER_VIEW);
    frame();
    EXPECT_TRUE(shows("5，积分排名越靠前奖励越丰厚"));
    tap("进入副本");
    EXPECT_THAT(requests(), Contains("m_common_fb_enter_tos fb_map_id: 300001"));
    EXPECT_FALSE(isOpen("AnswerEnterView"));
}

TEST_F(Answer, AQuestionIsAnsweredUntilItsResultOrTheNextElders) {
    // The first question leaves options 3 and 4 empty, so that its panel shows two choices; the
    // second has all four.
    config::substitute(gameconfig::answer,
                       "question_id,describe,selection_1,selection_2,selection_3,selection_4\n"
                       "1,一年有多少个节气？,12,24,,\n2,别的问题,甲,乙,丙,丁\n");
    onQuizMap();
    deliver<m_answer_question_toc>("npc_id: 7 question_id: 1");
    deliver<m_answer_question_toc>("npc_id: 8 question_id: 2");
    frame();
    EXPECT_TRUE(shows("一年有多少个节气？")) << "a second question does not replace the first";
    // This option belongs to the second question only, so its absence shows that the first is
    // still up.
    EXPECT_FALSE(shows("丙"));
    // Each tap sends its option's number, 2 for "24" and 1 for "12", and the panel stays open,
    // since only a result or the last notice closes it.
    tap("24");
    tap("12");
    EXPECT_THAT(requests(), ElementsAre("m_answer_submit_tos npc_id: 7 question_id: 1 answer: 2",
                                        "m_answer_submit_tos npc_id: 7 question_id: 1 answer: 1"));

    // A notice that is not the last call leaves the question open.
    deliver<m_answer_ready_notify_toc>("left_seconds: 20");
    EXPECT_TRUE(isOpen("AnswerView"));
    deliver<m_answer_ready_notify_toc>("left_seconds: 6");
    EXPECT_FALSE(isOpen("AnswerView"));
    EXPECT_THAT(toasts(), Contains("6秒后刷新答题老人"));

    // A refusal carries a reason and no question: the reason is shown and no panel opens.
    deliver<m_answer_question_toc>("err_code: 1 reason: \"老人正忙\"");
    EXPECT_THAT(toasts(), Contains("老人正忙"));
    EXPECT_FALSE(isOpen("AnswerView"));
    // The earlier question is closed by now, so this one opens, and its result closes it.
    deliver<m_answer_question_toc>("npc_id: 8 question_id: 2");
    deliver<m_answer_submit_toc>("result: 1");
    EXPECT_FALSE(isOpen("AnswerView"));
}

TEST_F(Answer, TheScorePanelKeepsWhatAMessageLeavesOutAndGoesWithTheMap) {
    onQuizMap();
    deliver<m_answer_info_toc>("my_score: 100 my_rank: 3 ranks { rank: 1 role_name: \"<b>甲</b>\" score: 130 }");
    EXPECT_TRUE(isOpen("AnswerInfoView"));
    // Carries the score alone: the rank stays 3, and the ranking opened below still has the row of
    // the first message.
    deliver<m_answer_info_toc>("my_score: 103");
    EXPECT_EQ(textOf("score"), "我的积分：103");
    EXPECT_EQ(textOf("rank"), "我的排名：3");
    tap("查看排名");
    EXPECT_TRUE(shows("<b>甲</b>")) << "a name shows as it was typed";

    // The ranking is a window of its own, not a part of the side panel, so leaving has to take it
    // down as well.
    dispatchEvent<EventType::QUICT_ANSWER_MAP>();
    EXPECT_FALSE(isOpen("AnswerInfoView"));
    EXPECT_THAT(requests(), Contains("m_common_fb_quit_tos"));
    EXPECT_FALSE(shows("<b>甲</b>")) << "the ranking goes with its panel";
}

// The ranking stands over the screen, in front of the panel stack: the rules that the side panel opens while it is
// up show in front of it, and the back key closes them before the ranking.
TEST_F(Answer, TheRulesOpenInFrontOfTheRankingAndTheBackKeyClosesThemFirst) {
    onQuizMap();
    deliver<m_answer_info_toc>("my_score: 100 my_rank: 3 ranks { rank: 1 role_name: \"甲\" score: 130 }");
    tap("查看排名");
    tap("活动规则");
    frame();
    const auto rules = gameconfig::gameDesc().find(114);
    ASSERT_TRUE(rules);
    EXPECT_TRUE(shows(rules->name()));
    EXPECT_TRUE(dynamic_cast<RuleDescView*>(ui::backKeyWindow())) << "the rules are the frontmost window";

    // Each press closes one window, the frontmost: first the rules, then the ranking. The side
    // panel below is not closed by the key.
    Stage::getInstance().pressKey(Key::Back);
    frame();
    EXPECT_FALSE(shows(rules->name()));
    EXPECT_TRUE(shows("甲")) << "the ranking stays for the next press";
    Stage::getInstance().pressKey(Key::Back);
    frame();
    EXPECT_FALSE(shows("甲"));
    EXPECT_TRUE(isOpen("AnswerInfoView"));

    // Opened again without the ranking, to check that leaving the map removes the rules too.
    tap("活动规则");
    dispatchEvent<EventType::QUICT_ANSWER_MAP>();
    frame();
    EXPECT_FALSE(shows(rules->name())) << "the rules go with their panel";
}

}  // namespace

}  // namespace answerTest
