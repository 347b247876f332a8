#pragma once

#include <vector>

#include "features/bosses/hallOfFame/HallOfFameEvents.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "proto/halloffame_fb.pb.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

struct OpenCloseRequest;
class TableCell;

/// Before a challenge: the stage's strength checks with the server's verdict on each, a way to grow stronger for
/// each, and the start.
class HallOfFameTestView : public BasePanel {
public:
    explicit HallOfFameTestView(const OpenCloseRequest& request);

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    void checkCame(const moxproto::m_halloffame_fb_check_toc& reply);
    void showRows();
    void updateItem(TableCell& cell, int index);

    HallOfFameTrial trial_;
    std::vector<moxproto::p_halloffame_condition> m_tCondition;
    std::vector<std::string> texts_;
};

/// Inside a stage: the time left, the boss to kill and the stage's rewards.
class HallOfFameInfoView : public FbBaseView {
public:
    explicit HallOfFameInfoView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    int64_t missionId_;
};

/// After a won stage: the time it took, the first-clear reward, and the way on to the next stage.
class HallOfFameFinishView : public BasePanel {
public:
    explicit HallOfFameFinishView(const OpenCloseRequest& request);

protected:
    void build() override;
    void onCloseClickedHandler() override {}

private:
    void nextStage();

    HallOfFameResult result_;
    Deadline countDown_;
};

/// After a lost stage, of the trial or of the twelve temples: shortcuts to the panels that make the role stronger.
class HallOfFameFailView : public BasePanel {
public:
    explicit HallOfFameFailView(const OpenCloseRequest& request);

    /// Opens the panel of a growth shortcut; other codes do nothing.
    static void GotoModul(int64_t code);

protected:
    void build() override;
    void onCloseClickedHandler() override {}

private:
    HallOfFameDefeat defeat_;
    Deadline countDown_;
};
