#pragma once

#include <optional>

#include "features/crossServer/KuafuCopyBaseView.h"
#include "features/crossServer/threeVsThree/ThreeVsThreeEvents.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

class Node;

/// The arena's lobby: a team of several (tab 1) or a solo entry (tab 2), the sign-up and the count-down to the fight.
class CSThreeVsThreeView : public BasePanel {
public:
    static constexpr int TEAM_TAB = 1, SOLO_TAB = 2;

    CSThreeVsThreeView() : BasePanel({.style = 1}) {}

    bool isSolo() const { return tab_ == SOLO_TAB; }

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    void selectTab(int tab);
    void showTeamInfo();
    void drawSlots();
    void onSlotTapped(int slot);
    void startMatching();
    void startCountDown(int64_t enterTime);
    void stopCountDown();
    void onCreated();
    void onLeft();
    void onJoined();
    void setButtons(std::initializer_list<std::pair<const char*, bool>> shown);

    std::optional<int> tab_;
    bool firstReport_ = true;
    bool m_bIsReady = false;
    Deadline countDown_;
    Handle<Node> rules_;
};

/// The teams that may be applied to.
class BattleTeamListView : public BaseLayer {
public:
    BattleTeamListView() : BaseLayer({.touches = Touches::Everywhere}) {}

protected:
    void build() override;
};

/// The arena's side panel: the fight's time left and how many of each side still stand; it counts five down first.
class CSThreeVsThreeInfoView : public KuafuCopyBaseView {
public:
    CSThreeVsThreeInfoView()
        : KuafuCopyBaseView({.size = {288, 220}, .fold = CrossHudOptions::Fold::Never, .startsFolded = true}) {}

protected:
    void build() override;
    void onExit() override;

private:
    void showCounts();

    Deadline opening_;
    Handle<Node> digits_;
    bool clockStarted_ = false;
};

/// The result of a match: won, drawn or lost, with the honour, experience and item it gave.
class CSTVTFinishView : public BaseLayer {
public:
    explicit CSTVTFinishView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    moxproto::m_cross_4v4_game_end_toc result_;
};
