/*
 * Builds the quiz's panels: the entry with rules and rewards, the question with its options, and
 * the side panel with score and rank. Buttons raise events or open windows, and the sending of
 * requests is left to the listeners of those events. The question panel is fixed at opening by the
 * request's options, while the side panel keeps a merged copy of the info messages, from which its
 * texts and the ranking are filled. The ranking and rules windows stand outside the side panel,
 * which holds handles to them and removes them when it goes.
 */
#include "features/activity/answer/AnswerViews.h"

#include "base/Text.h"
#include "features/activity/answer/AnswerModel.h"
#include "features/instances/runtime/BossModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/activity.h"
#include "tables/answer.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/CheckBox.h"
#include "ui/lists/RankingList.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/PanelsAhead.h"
#include "ui/windows/RuleDescView.h"
#include "ui/windows/TopWindows.h"

namespace {

// The activity row whose rewards the entry panel lists. The server keeps the quiz's window under
// another row, 37, so the two numbers must not be merged.
constexpr int64_t QUIZ_ACTIVITY = 47;
/// The experience item is the only reward that is not bound.
constexpr int64_t EXPERIENCE_ITEM = 22800100;
// The row of the gameDesc table that holds the text of the rules.
constexpr int64_t QUIZ_RULES = 114;
constexpr int OPTIONS = 4;

// Parts given without a colour become white, so callers name a colour only for what stands out.
std::unique_ptr<MultiLabel> ruleLine(std::vector<LabelPart> parts) {
    for (auto& part : parts)
        if (!part.color) part.color = ui::color::white;
    return ui::newMultiLabel(std::move(parts), {.fontSize = 20});
}

// The cells must keep the order of the columns that showRanking sets: rank, name, score.
RankingRow rankRow(const AnswerRank& rank, int) {
    return {.cells = {text::number(rank.rank), rank.role_name, text::number(rank.score)}, .color = ui::color::white};
}

}  // namespace

void AnswerEnterView::build() {
    setTitleTxt("答题活动");
    const auto green = ui::color::green;
    place("rule1", ruleLine({{"1，每分钟刷新一次答题老人"}}));
    place("rule2", ruleLine({{"2，每个答题老人处有一个问题"}}));
    place("rule3", ruleLine({{"3，进入活动后有"}, {"100分", green}, {"答题基础积分"}}));
    place("rule4", ruleLine({{"4，回答正确积分"}, {"+3", green}, {".回答错误积分"}, {"-2", ui::color::red}}));
    place("rule5", ruleLine({{"5，积分排名越靠前奖励越丰厚"}}));
    ItemList rewards;
    // Without the row the strip is simply empty; the way in still works.
    if (const auto row = gameconfig::activity().find(QUIZ_ACTIVITY))
        for (const int64_t id : row->rewardsId()) rewards.push_back({id, 1, id != EXPERIENCE_ITEM});
    place("rewards", ui::newRewardPreview({870, 90}, {.gap = 0, .showNum = false})).show(rewards);
    // Closes this panel first, then raises the event at which the controller asks the server for
    // the quiz's map.
    place("enter", ui::newGreen1Button("进入副本", [] {
              closePanel(EventType::OPEN_ANSWER_ENTER_VIEW);
              openPanel(EventType::OPEN_ANSWRE_MAP);
          }));
}

AnswerView::AnswerView(const OpenCloseRequest& request)
    : BasePanel({.style = 2}), question_(optionsOf<EventType::OPEN_CLOSE_ANSWER_VIEW>(request)) {}

void AnswerView::build() {
    setTitleTxt("请答题");
    // An id that is not in the table gives an empty question with no options, since the loop below
    // also tests the row.
    const auto row = gameconfig::answer().find(question_.question_id);
    setText("question", row ? row->describe() : "", ui::color::yellow);
    auto& options = place("options", ui::newColumn(12));
    // Options count from 1, as the server compares them. An empty one is skipped without
    // renumbering the rest: if 2 were empty, the third would still send 3.
    for (int option = 1; row && option <= OPTIONS; ++option) {
        const std::string text = row->selection(option);
        if (text.empty()) continue;
        // Any change of the box sends the answer, ticked or unticked, and the panel stays open
        // until the server replies. The callback holds a copy of the question and so does not
        // depend on the view.
        options.addItem(ui::newCheckBoxButton(
            {.label = text, .onChange = [question = question_, option](bool) {
                 dispatchEvent<EventType::REQUEST_SUBIT_QUESTION>({question.npc_id, question.question_id, option});
             }}));
    }
}

AnswerInfoView::AnswerInfoView(const OpenCloseRequest& request)
    : FbBaseView({.size = {266, 210}}), param_(optionsOf<EventType::OPEN_CLOSE_ANSWER_INFO_VIEW>(request)) {}

// Either handle may still be empty here, if its button was never pressed.
void AnswerInfoView::onExit() {
    ui::removeSelf(ranking_);
    ui::removeSelf(rules_);
    FbBaseView::onExit();
}

void AnswerInfoView::build() {
    auto& time = place("time", std::make_unique<CountDownLabel>(CountDownOptions{.prefix = "活动倒计时:"}));
    // The end time comes from the map's own state, not from the info message; without one the
    // countdown is not started.
    if (const auto end = BossModel::getInstance().getSpareTime()) time.startUntil(*end);
    place("rules", ui::newTextButton("活动规则", [this] { showRules(); })).leadsToAView();
    place("ranking", ui::newTextButton("查看排名", [this] { showRanking(); })).leadsToAView();
    // Here the argument is param_ itself, so the merge changes nothing and the call just writes
    // the first texts.
    updateInfo(param_);
}

// Takes over only what the message carries: after score 100 and rank 3, a message with score 103
// alone leaves 103 and 3. A value never received shows as 0. The ranks are just stored, for
// showRanking to read when it is pressed.
void AnswerInfoView::updateInfo(const AnswerInfo& info) {
    if (info.my_score) param_.my_score = info.my_score;
    if (info.my_rank) param_.my_rank = info.my_rank;
    if (info.left_time) param_.left_time = info.left_time;
    if (info.ranks) param_.ranks = info.ranks;
    setText("score", "我的积分：" + text::number(param_.my_score.value_or(0)), ui::color::white);
    setText("rank", "我的排名：" + text::number(param_.my_rank.value_or(0)), ui::color::white);
}

void AnswerInfoView::showRules() {
    // Over whatever is open, the ranking too: the rules show in front, and the back key closes them first.
    ui::removeSelf(rules_);
    rules_ = ui::openOnTop(std::make_unique<RuleDescView>(OpenCloseRequest{.data = QUIZ_RULES}));
}

void AnswerInfoView::showRanking() {
    // Removes the ranking opened before, so that a second press shows a fresh list instead of
    // stacking another window.
    ui::removeSelf(ranking_);
    auto popup = ui::newView("AnswerInfoView.popup");
    // The button keeps a handle, because the owning pointer is moved away when the window opens at
    // the end of this method.
    popup->place("close", ui::newSmalCloseButton([popup = Handle<Node>(*popup)] { ui::removeSelf(popup); }));
    // With nothing ranked yet, only the heads show.
    popup
        ->place("list", ui::newRankingList({.columns = {{"排名"}, {"玩家名", 1.8f}, {"积分"}},
                                            .colorsTopThree = false,
                                            .rowHeight = 32,
                                            .fontSize = 18,
                                            .emptyText = ""}))
        .show(param_.ranks.value_or(std::vector<AnswerRank>{}), rankRow);
    ranking_ = ui::openOnTop(std::move(popup));
}
