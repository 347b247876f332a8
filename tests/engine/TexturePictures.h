#pragma once

#include <cstring>
#include <memory>

#include "engine/DrawingFixture.h"
#include "engine/TexturePage.h"
#include "support/CrowdPicture.h"

// Pictures that the tests of loading and of the shared pages both draw.

/// Writes "bands.png", 600 × 300: red, green and blue from the top, a band each.
inline void saveBands() {
    Image bands(600, 300);
    for (int y = 0; y < bands.height; ++y) {
        const Color color = y < 100 ? RED : y < 200 ? GREEN : BLUE;
        for (int x = 0; x < bands.width; ++x) std::memcpy(bands.at(x, y), &color, sizeof color);
    }
    bands.savePng(scratchFolder() / "bands.png");
}

/// "bands.png" as a picture that goes onto a pictures' page when it is first drawn.
inline std::shared_ptr<Texture> sharedBands() {
    auto texture = std::make_shared<Texture>((scratchFolder() / "bands.png").string(), 600, 300);
    texture->allowSharing(PagePool::Pictures);
    return texture;
}

/// Writes "crowd.png", a crowd's pictures, 6,000 x 6,000 unless told.
inline void saveCrowd(int width = 6000) {
    saveCrowdPicture(scratchFolder() / "crowd.png", width);
}

/// The width of a crowd's picture that leaves `room` bytes of the cache's 120 MiB beside what the canvas holds now.
inline int crowdWidthLeaving(size_t room) {
    constexpr size_t BUDGET = 120 << 20, COLUMN = 4 * 6000;
    return static_cast<int>((BUDGET - TextureCache::getInstance().getHeldBytes() - room) / COLUMN);
}
