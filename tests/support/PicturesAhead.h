#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "runtime/screen/LayerManager.h"
#include "support/Waiting.h"
#include "ui/windows/PanelsAhead.h"

/// With a window and the decoding in the background, draws frames until the screen shows every picture of its own: a
/// screen that has been up a while, as a player's is when they tap an opener, so that what later frames decode is what
/// was tapped open, not the rest of the screen's first drawing.
inline void drawScreenWhole() {
    Stage& stage = Stage::getInstance();
    if (!stage.hasWindow()) stage.openWindow("test");
    stage.setDecodingInBackground(true);
    framesUntil([] { return false; }, 40);
}

/// With a window and the decoding in the background, puts on screen an opener of the panel of `event` whose tap sends
/// `request`, which chooses the page whose pictures are decoded ahead.
inline void offerFromAnOpener(EventType event, const OpenCloseRequest& request = {}) {
    Stage& stage = Stage::getInstance();
    if (!stage.hasWindow()) stage.openWindow("test");
    stage.setDecodingInBackground(true);
    PanelsAhead::mayOpen(LayerManager::uiLayer().addChild(Node::create()), event, {.request = request});
}

/// Whether the picture comes decoded ahead, in the frames that the window's loop runs before nothing is left to decode.
inline bool decodedAhead(const std::string& picture) {
    return framesUntil([&picture] { return TextureCache::getInstance().isReadyAhead(picture); });
}
