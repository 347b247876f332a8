#pragma once

#include "game/widgets/ActivityEntryView.h"

/// The entry window of the premium-mount dungeon. It shows the state at its opening and does not follow it.
class JiPingZuoJiFBView : public ActivityEntryView {
protected:
    void build() override;
};
