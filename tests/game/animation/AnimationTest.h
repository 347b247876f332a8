#pragma once

#include "engine/Node.h"
#include "runtime/screen/LayerManager.h"
#include "support/ClientTest.h"

/// A client without features, and a layer to put animations on.
class AnimationTest : public ClientTest {
protected:
    void SetUp() override { boot(); }

    static Node& layer() { return LayerManager::topLayer(); }
    /// Long enough for sheets to load and their first views to start.
    static void load() { advance(0.1); }
};
