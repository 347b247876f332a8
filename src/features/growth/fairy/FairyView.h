#pragma once

#include "ui/windows/BasePanel.h"

/// The fairy's window: its one tab, with the line's dot.
class FairyPanel : public BasePanel {
public:
    FairyPanel() : BasePanel({.style = 1}) {}

protected:
    void build() override;
};

/// The fairy line: the fairy of its tier, its summons a day and those left today, this level's and the next one's
/// attack and chances, the diamonds of the step, and the three bonus skills.
class FairyView : public BaseLayer {
protected:
    void build() override;

private:
    void refresh();
    void showSkillNote(int skill);
};
