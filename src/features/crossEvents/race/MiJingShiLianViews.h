#pragma once

#include "features/crossEvents/ContestViews.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

class DigitLabel;

/// The entry page of a race, "秘境试练" or "天下第一" by its style: who may take part, when, what it gives, and the
/// way in.
class MiJingShiLianView : public BasePanel {
public:
    explicit MiJingShiLianView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void enter() const;

    int64_t style_;
};

/// The trial's side panel: the time left, the own score and place, and the live ranking.
class MiJingShiLianInfoView : public FbBaseView {
protected:
    void build() override;

private:
    void updateClock();
    void showScore();

    Deadline clock_;
};

/// The honour battle's side panel: the time left, the rules until the fight counts its players, then the players
/// left, and the winner's and the taking part's rewards.
class BattleOfHonorInfoView : public FbBaseView {
protected:
    void build() override;
    void onExit() override;

private:
    void updateClock();
    void showPlayersLeft();

    Deadline clock_;
};

/// The honour battle's count before the fight, above every panel; it goes by itself after the last second.
class CountDownTimeView : public BaseLayer {
public:
    static constexpr Size SIZE{420, 100};

    CountDownTimeView();
    /// In server seconds.
    void setEndTime(int64_t endTime);

protected:
    void build() override;

private:
    Deadline count_;
};

/// A notice on the trial's map that the enemies have changed: it counts five seconds and goes, also on leaving the map.
class EmenyRelationshipView : public ContestCountView {
public:
    explicit EmenyRelationshipView(int64_t seconds = 5);

protected:
    void build() override;
};
