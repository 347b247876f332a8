#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Utf8.h"
#include "engine/IdleWork.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/text/GlyphAtlas.h"
#include "runtime/screen/LayerManager.h"
#include "support/Waiting.h"
#include "ui/windows/PanelsAhead.h"

/// With a window and the decoding in the background, puts an opener of the panel of `event` on screen and lets the
/// spare time do what the panel's readers ahead ask. The test's own frames after it do not draw: what a panel opened
/// then finds rasterised was rasterised ahead.
inline void readAheadFromAnOpener(EventType event) {
    Stage& stage = Stage::getInstance();
    if (!stage.hasWindow()) stage.openWindow("test");
    stage.setDecodingInBackground(true);
    PanelsAhead::mayOpen(LayerManager::uiLayer().addChild(Node::create()), event);
    framesUntil([] { return false; }, 40);
    IdleWork::getInstance().finish();
}

/// Of `texts`, those that no label below `root` shows, and those that a label shows with a glyph not rasterised yet
/// as it draws it: its outline's shape, if it has one, and its fill's. Looked at before a frame draws the labels, it
/// tells what was rasterised ahead.
inline std::vector<std::string> textsNotRasterised(Node& root, const std::vector<std::string>& texts) {
    const GlyphAtlas& glyphs = Stage::getInstance().getGlyphs();
    std::map<std::string, bool> shown;
    root.forEachNode([&](Node& node) {
        const auto* label = dynamic_cast<const Label*>(&node);
        if (!label) return;
        const TextStyle& style = label->getStyle();
        bool rasterised = true;
        for (const char32_t character : utf8::decode(label->getString())) {
            rasterised = rasterised && glyphs.isPrepared(character, {style.fontSize, style.outline, style.bold}) &&
                         glyphs.isPrepared(character, {style.fontSize, 0, style.bold});
        }
        const auto [known, added] = shown.emplace(label->getString(), rasterised);
        if (!added) known->second = known->second && rasterised;
    });
    std::vector<std::string> missing;
    for (const std::string& text : texts) {
        const auto found = shown.find(text);
        if (found == shown.end() || !found->second) missing.push_back(text);
    }
    return missing;
}
