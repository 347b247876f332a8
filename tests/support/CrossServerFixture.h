#pragma once

#include "game/scene/SceneEvents.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "ui/windows/PanelOpener.h"

/// A client on whose maps the test stands, and whose server it plays.
class CrossServerTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        requests();
    }

    /// The scene's news of a new map, as after the server moved the role there.
    void standOn(int64_t mapId) {
        mapChangedTo(mapId);
        dispatchEvent<EventType::MAP_ENTER>();
        frame();
    }

    static int64_t now() { return gameGlobal().serverTime; }
};
