#pragma once

#include "ui/windows/BasePanel.h"

/// The envoy in the wedding palace: the actions of each state of the marriage, from proposing to divorcing.
class MarriageNPCView : public BasePanel {
public:
    MarriageNPCView() : BasePanel({.style = 1}) {}

protected:
    void build() override;

private:
    void showState();
};

/// The NPC outside the wedding palace, who takes the couple in.
class MarriageEnterView : public BasePanel {
public:
    MarriageEnterView() : BasePanel({.style = 5, .size = {450, 300}}) {}

protected:
    void build() override;
};
