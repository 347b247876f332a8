#pragma once

#include "runtime/events/EventArgs.h"

/// How a side panel and the main screen's head area hand the left edge back and forth.
struct FubenInfor {
    enum class State {
        Open,   ///< a side panel has hidden itself, so the head area shows the button that brings it back
        Close,  ///< that button goes, and the side panels slide in
    };

    State state = State::Close;
    /// The side panels stay as they are.
    bool isLastDaBao = false;
};

DECLARE_EVENT(MAINUI_FUBEN_INFOR, FubenInfor);
