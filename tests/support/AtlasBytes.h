#pragma once

#include <gtest/gtest.h>

#include "engine/TextureCache.h"
#include "ui/basics/Atlases.h"
#include "ui/windows/PanelOpener.h"

/// A panel's atlases fit among the pictures decoded ahead at this size: a quarter of the room.
constexpr size_t ATLASES_AHEAD_MOST_BYTES = 8 << 20;

/// What the atlases of an open panel come to decoded, which each of its pages waits for; one that is not loaded
/// fails the test.
inline size_t atlasBytesOf(const PanelSlot& slot) {
    size_t bytes = 0;
    for (const std::string& atlas : slot.getAtlases()) {
        const TexturePtr texture = TextureCache::getInstance().getTextureForKey(ui::atlasTexture(atlas));
        if (!texture) {
            ADD_FAILURE() << atlas << " is not loaded";
            continue;
        }
        bytes += texture->getByteCount();
    }
    return bytes;
}
