#pragma once

#include "features/quests/idleExp/PracticeCount.h"
#include "ui/windows/BasePanel.h"

/// The idle practice: the time of practice left and the stored experience, counted on second by second from the idle
/// state that the quests report, and the way to claim it.
class HangupPracticePanel : public BasePanel {
public:
    HangupPracticePanel() : BasePanel({.style = 2}) {}

    /// The offline practice time.
    void updateOfflineView(int64_t seconds);

protected:
    void build() override;

private:
    void show();

    PracticeCount count_{{.onChange = [this] { show(); }}};
};
