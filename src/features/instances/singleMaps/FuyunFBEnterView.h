#pragma once

#include "game/widgets/ActivityEntryView.h"

/// The entry window of the fortune map, a field map for the wearers of certain titles.
class FuyunFBEnterView : public ActivityEntryView {
protected:
    void build() override;
};
