#pragma once

#include <cstring>
#include <functional>

#include "engine/DrawingFixture.h"
#include "engine/IdleWork.h"
#include "support/Waiting.h"

// How the tests of loading draw a window whose pictures are decoded in the background.

/// Writes "large.png", 200 × 200 and green, and opens a window whose pictures are decoded in the background, once
/// its glyphs have been rasterised: their pages are among what the canvas holds.
inline void prepareLargePicture(Stage& stage) {
    Image large(200, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) std::memcpy(large.at(x, y), &GREEN, sizeof GREEN);
    }
    large.savePng(scratchFolder() / "large.png");
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    IdleWork::getInstance().finish();
}

/// Lets frames go by until `ready` holds, or 500 have and nothing is left to decode; true in the first case.
inline bool decodeAheadUntil(Stage& stage, const std::function<bool()>& ready) {
    return decodedUntil(ready, 500, [&stage] {
        stage.tick(0);
        IdleWork::getInstance().finish();
    });
}

/// Draws frames, a few milliseconds apart, until none leaves out a picture, or 500 have and nothing is left to decode;
/// true in the first case.
inline bool drawUntilAllShown(Stage& stage) {
    return decodedUntil([&stage] { return stage.getPicturesLeftOut() == 0; }, 500,
                        [&stage] {
                            stage.tick(0);
                            stage.draw();
                        });
}

/// The same from a frame drawn first: for what changed since the last frame.
inline bool drawAgainUntilAllShown(Stage& stage) {
    stage.tick(0);
    stage.draw();
    return drawUntilAllShown(stage);
}
