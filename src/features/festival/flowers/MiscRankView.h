#pragma once

#include "ui/windows/BasePanel.h"

/// The flower event's boards: charm (roses received) and boldness (roses given), with the rewards of the first four
/// places and the player's own standing.
class MiscRankView : public BasePanel {
public:
    MiscRankView() : BasePanel({}) {}

protected:
    void build() override;

private:
    void select(int index);
    void show(int64_t key);

    int selected_ = 0;
};
