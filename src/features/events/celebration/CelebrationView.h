#pragma once

#include "game/widgets/hall/EventHall.h"

/// The panel of the festival celebration: the tabs that the server lists, each with its time left, its rules and the
/// content of its type. It closes once the celebration's icon goes off.
class CelebrationView : public EventHall {
public:
    /// The request's `index` is the place of the tab to show first.
    explicit CelebrationView(const OpenCloseRequest& request);

protected:
    void build() override;
};
