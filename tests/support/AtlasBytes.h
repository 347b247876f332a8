#pragma once

#include <gtest/gtest.h>

#include "engine/Sprite.h"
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

/// Of the atlases that an open panel's rules name, those that a sprite shown on it draws from, in the rules' order:
/// what its page's rules (`PanelRules::atlasesAhead`) are to name for the request that opened it.
inline std::vector<std::string> atlasesDrawnBy(const PanelSlot& slot) {
    std::vector<std::string> drawn;
    Node* view = slot.getNode();
    if (!view) {
        ADD_FAILURE() << "the panel is not open";
        return drawn;
    }
    for (const auto* atlases : {&slot.getAtlases(), &slot.getPageAtlases()}) {
        for (const std::string& atlas : *atlases) {
            const TexturePtr texture = TextureCache::getInstance().getTextureForKey(ui::atlasTexture(atlas));
            bool draws = false;
            view->forEachNode([&](Node& node) {
                const auto* sprite = dynamic_cast<const Sprite*>(&node);
                draws |= texture && sprite && sprite->isShown() && sprite->getSpriteFrame().texture == texture;
            });
            if (draws) drawn.push_back(atlas);
        }
    }
    return drawn;
}
