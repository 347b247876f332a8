#pragma once

#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

/// Offers the dead role to relive in place or safely, and chooses the safe way when its time runs out.
class BossRebornView : public BasePanel {
public:
    BossRebornView() : BasePanel({.style = 2}) {}

protected:
    void build() override;

private:
    void placeChoices();
    void showCount(int64_t secondsLeft);

    int64_t total_ = 0;
    Deadline countdown_;
};
