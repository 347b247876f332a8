#pragma once

#include "ui/windows/BaseLayer.h"

/// A view that has the player's whole attention: it takes every touch, and the main screen makes way for it.
class MissionPrompt : public BaseLayer {
protected:
    MissionPrompt() : BaseLayer({.touches = Touches::Everywhere}) {}
    void onEnter() override;
    void onExit() override;
    /// Moves a pointer to and fro for ever.
    static void beckon(Node& pointer);
};
