#pragma once

#include "features/activity/answer/AnswerEvents.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "ui/windows/BasePanel.h"

/// "答题活动" at the quiz messenger: the rules, the rewards and the way in.
class AnswerEnterView : public BasePanel {
public:
    AnswerEnterView() : BasePanel({.style = 2}) {}

protected:
    void build() override;
};

/// "请答题": an elder's question and its options, each of which sends an answer.
class AnswerView : public BasePanel {
public:
    explicit AnswerView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    AnswerQuestion question_;
};

/// The quiz's side panel: the time left, the role's score and rank, the rules and the ranking.
class AnswerInfoView : public FbBaseView {
public:
    explicit AnswerInfoView(const OpenCloseRequest& request);

    void updateInfo(const AnswerInfo& info);

protected:
    void build() override;
    /// The ranking and the rules go with the panel.
    void onExit() override;

private:
    void showRules();
    void showRanking();

    AnswerInfo param_;
    Handle<Node> ranking_;
    Handle<Node> rules_;
};
