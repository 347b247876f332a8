#pragma once

#include "features/crossEvents/ContestViews.h"

/// The temple boss's page in the hub: its two daily times, a boss of the temple, the drops, the rules and the way in.
class Cs_FamilyBossView : public BaseLayer {
protected:
    void build() override;
};

/// The side panel of the temple: the boss now and the next, and the time left of the event.
class Cs_FamilyBossFbView : public FbBaseView {
public:
    Cs_FamilyBossFbView() : FbBaseView({.size = {266, 180}}) {}

protected:
    void build() override;

private:
    void fleshView();
    void showCurrent(std::string text, Color color, Color line);
    void goToBosses() const;

    Deadline endTime_;
};

/// The seconds before the next boss comes.
class Cs_FamilyBossCoutTimeView : public ContestCountView {
public:
    explicit Cs_FamilyBossCoutTimeView(int64_t count);

protected:
    void build() override;
};

/// An empty window, for a result that the server has never sent.
class Cs_FamilyBossFinishView : public BasePanel {
public:
    Cs_FamilyBossFinishView() : BasePanel({.style = 2, .size = {560, 400}}) {}
};
