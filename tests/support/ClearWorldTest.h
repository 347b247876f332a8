#pragma once

#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"

/// A WorldTest whose screen is clear: the idle reward that the veteran's long absence opens on its arrival is closed,
/// so that the panels a test opens stand alone.
class ClearWorldTest : public WorldTest {
protected:
    void SetUp() override {
        enterWorld();
        advance(0.5);
        closePanel(EventType::OPEN_CLOSE_OFFLINE_REWARD_VIEW);
    }
};
