#pragma once

#include "game/widgets/ActivityEntryView.h"

/// Today's boss of one of the three boss events, and the way to its map.
class WorldBossView : public ActivityEntryView {
public:
    explicit WorldBossView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    int64_t style_;
};
