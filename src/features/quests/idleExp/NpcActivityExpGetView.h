#pragma once

#include "features/quests/idleExp/PracticeCount.h"
#include "ui/windows/BasePanel.h"

/// Shows the stored idle experience and claims it once, or two or three times over for diamonds.
class NpcActivityExpGetView : public BasePanel {
public:
    NpcActivityExpGetView() : BasePanel({.style = 2}) {}

protected:
    void build() override;

private:
    void show();
    void showPrices();

    /// The idle time left counts down and the stored experience up, as the server counts them.
    PracticeCount count_{{.onChange = [this] { show(); }}};
};
