#pragma once

#include <vector>

#include "base/Lifetime.h"
#include "ui/windows/BaseLayer.h"

/// A view that has the player's whole attention: it takes every touch but those on what the screen keeps in sight
/// beside it (the chat box, a gift that stepped aside for it), and the main screen makes way for it. A panel that the
/// player opens from there after it is the newer: while one is open the view waits behind it, unseen and taking no
/// touch, and it is back as it was once they have closed.
class MissionPrompt : public BaseLayer {
protected:
    MissionPrompt();
    void onEnter() override;
    void onExit() override;
    /// Moves a pointer to and fro for ever.
    static void beckon(Node& pointer);

private:
    /// Whether the point is beside what the view draws, on something of the screen's that is shown there.
    bool letsThrough(Vec2 point) const;
    /// Hides the view while a panel of the stack that was not open when it came is open, and shows it again after.
    void keepBehindNewerPanels();

    std::vector<Handle<Node>> panelsBefore_;
};
