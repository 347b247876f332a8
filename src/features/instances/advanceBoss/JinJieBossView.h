#pragma once

#include "game/widgets/ActivityEntryView.h"

/// The entry panel of the advance boss activity: its level, hours, rules and rewards, and the way onto its map.
class JinJieBossView : public ActivityEntryView {
protected:
    void build() override;
};
