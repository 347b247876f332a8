#pragma once

#include "base/Signal.h"
#include "base/Singleton.h"

/// Where work that many changes of one frame may ask for is done once: at the end of the tick, after the frame's
/// input, timers, actions and updates, and before the frame is drawn. So a screen's floating windows are arranged once
/// however many of its parts moved in the frame, and are in their places in the frame that shows the change.
class FrameEnd : public Singleton<FrameEnd> {
public:
    /// At the end of every tick; what it does before drawing may remove nodes, which are freed with the frame's.
    Signal<> ending;
};
