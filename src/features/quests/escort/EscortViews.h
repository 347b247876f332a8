#pragma once

#include "ui/windows/BasePanel.h"

/// The escort NPC's panel: the prisoner on offer and what it pays, to be drawn again or taken.
class NpcEscortPrisonerView : public BasePanel {
protected:
    void build() override;

private:
    void updateData(int grade, int freeRefreshes);
    void showPrisoners();
    void showGuide();
    void refreshPrisoner() const;
    void startEscort() const;

    int grade_ = 0;
    int freeRefreshes_ = 0;
    int64_t runsLeft_ = 0;
};

/// Stands in the quest tracker's place while an escort runs.
class NpcEscortPrisonerInfoView : public BaseLayer {
protected:
    void build() override;
};

/// The claim at the end of an escort: once for nothing, or several times over for diamonds.
class NpcEscortPrisonerCompleteView : public BasePanel {
public:
    explicit NpcEscortPrisonerCompleteView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void placeMultipleClaim();

    int grade_;
};
