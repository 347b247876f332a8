/*
 * Plays the quiz from the client's panels through to the development server and back, with the
 * clock set by each test that needs the activity's window open. The fixture enters the map, finds
 * the elders and gets a question asked; the tests then tap options and read score, toasts and
 * panels as the player would see them. Rounds last a minute of that clock, so the order of clock
 * changes and waits decides which round an answer falls in.
 */
#include "base/Containers.h"
#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "game/items/BagModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MonsterElement.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"
#include "tables/answer.h"
#include "ui/windows/PanelOpener.h"

namespace answerInWorldTest {

namespace {

using testing::Contains;
using testing::HasSubstr;

/// The elder who asks on the quiz map.
constexpr int64_t ELDER = 30000190;
/// The first of the rewards that the entry panel shows: BOSS积分卷轴.
constexpr int64_t QUIZ_REWARD = 21000212;

// Needs the clock inside the quiz's window before enterTheQuiz; askedBy and elders need the role
// on the quiz map.
class AnswerInWorld : public WorldTest {
protected:
    // The three waits follow the order of arrival: the map, the score panel opened by the server's
    // info message, then the elders. A failed ASSERT here ends only this helper, and the test that
    // called it goes on.
    void enterTheQuiz() {
        openPanel(EventType::OPEN_ANSWER_ENTER_VIEW);
        settle();
        tap("进入副本");
        ASSERT_TRUE(advanceUntilOn(QUIZ_MAP_ID));
        ASSERT_TRUE(advanceUntil([] { return PanelRegistry::find("AnswerInfoView")->isOpen(); }));
        ASSERT_TRUE(advanceUntil([] { return !elders().empty(); }));
    }

    // The pointers belong to the scene's cache, so they are good only while those monsters stay on
    // the map.
    static std::vector<MonsterElement*> elders() {
        std::vector<MonsterElement*> found;
        for (const auto& [id, monster] : ElementsManager::getAllMonsterCache())
            if (monster->mdata.typeid_ == ELDER) found.push_back(monster);
        return found;
    }

    /// Stands beside the elder, so that it shows in the middle of the screen clear of the side panel, taps it and
    /// waits for its question; the question's row.
    gameconfig::answerRow askedBy(MonsterElement& elder) {
        const MapGrid& grid = *MapGrid::ofMap(QUIZ_MAP_ID);
        const Cell at{elder.mdata.pos.x, elder.mdata.pos.y};
        // Tries three cells to each side and takes the first walkable one; if none is, the role
        // stays where it is.
        for (const Cell step : {Cell{3, 0}, Cell{-3, 0}, Cell{0, 3}, Cell{0, -3}}) {
            const Cell beside{at.x + step.x, at.y + step.y};
            if (!grid.isWalkable(beside)) continue;
            domain<devserver::Maps>().place(player(), beside);
            settle();
            break;
        }
        tap(elder);
        EXPECT_TRUE(advanceUntil([] { return PanelRegistry::find("AnswerView")->isOpen(); }))
            << testing::PrintToString(toasts());
        // The panel does not tell the question's id, so the row is found by its text. Should none
        // match, the table's first row stands in, which needs a table that is not empty.
        const auto question = gameconfig::answer().find(textQuestion());
        return question.value_or(*gameconfig::answer().begin());
    }

    /// The question shown, by its text.
    static int64_t textQuestion() {
        for (const auto row : gameconfig::answer())
            if (shows(row.describe())) return row.question_id();
        return 0;
    }
};

// Sets no clock and relies on the starting time lying outside the window, where the server does
// not admit the role.
TEST_F(AnswerInWorld, OutsideItsWindowTheQuizIsRefusedWithAWord) {
    openPanel(EventType::OPEN_ANSWER_ENTER_VIEW);
    settle();
    tap("进入副本");
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty(); }));
    EXPECT_THAT(toasts(), Contains("活动尚未开启"));
    EXPECT_NE(gameGlobal().map.mapId, QUIZ_MAP_ID);
}

TEST_F(AnswerInWorld, EldersAskTheirQuestionsOnceARoundScoreTheAnswersAndTheWindowsEndSendsTheRoleBack) {
    setClock("12:31");
    enterTheQuiz();
    EXPECT_EQ(textOf("score"), "我的积分：100");
    EXPECT_EQ(textOf("rank"), "我的排名：1");
    // One elder each for the right answer, the wrong one and the question left open.
    ASSERT_GE(elders().size(), 3u);

    MonsterElement* first = elders()[0];
    MonsterElement* second = elders()[1];
    const auto question = askedBy(*first);
    ASSERT_GT(question.right_answer(), 0);
    // The option is tapped by its text; the client sends its number, which the server compares
    // with right_answer.
    tap(question.selection(static_cast<int>(question.right_answer())));
    ASSERT_TRUE(advanceUntil([] { return textOf("score") == "我的积分：103"; })) << "three for a right answer";
    EXPECT_FALSE(PanelRegistry::find("AnswerView")->isOpen());

    // Still the same round, and the server remembers answers by round and elder, so this touch
    // brings a refusal instead of a question.
    tap(*first);
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty(); }));
    EXPECT_THAT(toasts(), Contains(HasSubstr("已回答过"))) << "one answer an elder a round";
    EXPECT_FALSE(PanelRegistry::find("AnswerView")->isOpen());

    const auto other = askedBy(*second);
    // Any option but the right one will do: 2 when the right one is 1, otherwise 1. The score then
    // goes from 103 to 101.
    const int wrong = other.right_answer() == 1 ? 2 : 1;
    tap(other.selection(wrong));
    ASSERT_TRUE(advanceUntil([] { return textOf("score") == "我的积分：101"; })) << "two off for a wrong one";

    askedBy(*elders()[2]);
    // The notice comes 6 seconds before the minute is over, so this wait gets a longer limit than
    // the others.
    ASSERT_TRUE(advanceUntil([] { return contains(toasts(), std::string("6秒后刷新答题老人")); }, 65))
        << "told ahead of the new questions";
    EXPECT_FALSE(PanelRegistry::find("AnswerView")->isOpen()) << "the question left open ends with the round";
    // A question that runs out costs nothing, unlike a wrong answer.
    EXPECT_EQ(textOf("score"), "我的积分：101");

    const int64_t scrollsBefore = devserver::Bag::count(player(), QUIZ_REWARD);
    setClock("12:45");
    EXPECT_TRUE(advanceUntilOff(QUIZ_MAP_ID)) << "the quiz ends with its window";
    EXPECT_FALSE(PanelRegistry::find("AnswerInfoView")->isOpen());
    EXPECT_EQ(devserver::Bag::count(player(), QUIZ_REWARD), scrollsBefore + 1) << "the window's end pays the rewards";
    // The count above was the server's; the client's bag follows only once the message about it
    // has arrived.
    EXPECT_TRUE(advanceUntil([&] { return BagModel::getInstance().getAllGoodsBy410(QUIZ_REWARD) > scrollsBefore; }));
}

TEST_F(AnswerInWorld, AQuestionAnsweredAfterTheEldersChangedClosesAsTooLateAndCountsNothing) {
    setClock("12:31");
    enterTheQuiz();
    const auto question = askedBy(*elders()[0]);
    ASSERT_GT(question.right_answer(), 0);
    setClock("12:32");  // the next round's questions, before the answer
    settle();
    // The right option, yet for a past round: the server picks the row by elder id plus 4 times
    // the round, modulo the row count. With 100 rows, elder 10 asks row 14 in round 1 and row 18
    // in round 2, so the ids no longer match.
    tap(question.selection(static_cast<int>(question.right_answer())));
    EXPECT_TRUE(advanceUntil([] { return !PanelRegistry::find("AnswerView")->isOpen(); }))
        << "the late answer is told, not left without a word";
    EXPECT_EQ(textOf("score"), "我的积分：100");
}

TEST_F(AnswerInWorld, TheLeaveButtonTakesTheRoleOutAndTheScorePanelGoes) {
    setClock("12:31");
    enterTheQuiz();
    dispatchEvent<EventType::QUICT_ANSWER_MAP>();
    // Checked without advancing time, since the client closes the panel itself before the server
    // answers.
    EXPECT_FALSE(PanelRegistry::find("AnswerInfoView")->isOpen());
    EXPECT_TRUE(advanceUntilOff(QUIZ_MAP_ID));
}

}  // namespace

}  // namespace answerInWorldTest
