#pragma once

#include <string>

#include "engine/GreyParts.h"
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

/// Whether the picture is decoded, with the small grey copy that the room ahead made of it if it has one: wanted ahead,
/// or in use already (as what an earlier test of the process left to the client may hold it).
inline bool isDecodedAhead(const std::string& picture) {
    const TextureCache& textures = TextureCache::getInstance();
    if (textures.isReadyAhead(picture)) return true;
    const TexturePtr texture = textures.getTextureForKey(picture);
    return texture && texture->isReady() && !texture->isDecodingInBackground() &&
           !(texture->getGreyParts() && texture->getGreyParts()->isDecoding());
}

/// Whether the picture comes decoded ahead, in the frames that the window's loop runs before nothing is left to decode.
inline bool decodedAhead(const std::string& picture) {
    return framesUntil([&picture] { return TextureCache::getInstance().isReadyAhead(picture); });
}
