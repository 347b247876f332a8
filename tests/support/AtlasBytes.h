#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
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

/// Of an open panel's atlases and its pages' atlases, those that a picture shown on it now lies in, in the rules'
/// order: what its `PanelRules::atlasesAhead` should say of the page on screen.
inline std::vector<std::string> atlasesDrawnBy(const PanelSlot& slot) {
    std::vector<std::string> named = slot.getAtlases();
    named.insert(named.end(), slot.getPageAtlases().begin(), slot.getPageAtlases().end());
    std::vector<bool> drawn(named.size());
    if (Node* view = slot.getNode()) {
        view->forEachNode([&](Node& node) {
            const auto* sprite = dynamic_cast<Sprite*>(&node);
            if (!sprite || !sprite->isShown() || !sprite->getPicture().starts_with('#')) return;
            const std::vector<std::string> frame{sprite->getPicture().substr(1)};
            for (size_t i = 0; i < named.size(); ++i)
                drawn[i] = drawn[i] || !SpriteFrameCache::regionsIn(ui::plistPath(named[i]), frame).empty();
        });
    }
    std::vector<std::string> atlases;
    for (size_t i = 0; i < named.size(); ++i)
        if (drawn[i]) atlases.push_back(named[i]);
    return atlases;
}
