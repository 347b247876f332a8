#pragma once

#include "game/widgets/ActivityEntryView.h"

/// The terms, rules and rewards of the faction boss activity, and the button that joins it.
class FactionEnterView : public ActivityEntryView {
protected:
    void build() override;
};
