#pragma once

#include "ui/windows/BasePanel.h"

/// The marriage panel: the couple and what to do next on the left, their children on the right.
class MarriageView : public BasePanel {
public:
    MarriageView() : BasePanel({.style = 1}) {}

protected:
    void build() override;
};

/// The left half: the two portraits and, by the state of the marriage, the way to propose or the dates.
class MarriageInfoView : public BaseLayer {
protected:
    void build() override;

private:
    void showState();
};
