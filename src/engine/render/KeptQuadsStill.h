#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Transform.h"
#include "engine/render/DrawListLayout.h"
#include "engine/render/KeptQuads.h"

/// What the painter applies, and what else a painting may read: the display's scale, the glyphs' generation, the
/// pages' growth and the small grey copies that come and go. Floats compare as numbers, so a transform that is not a
/// number is never kept.
struct KeptApplied {
    Transform transform;
    Color tint;
    bool grey = false;
    bool additive = false;
    PixelRect clip;
    int width = 0;
    int height = 0;
    float pixelScale = 0;
    uint64_t glyphs = 0;
    uint64_t pageGrowths = 0;
    uint64_t greyParts = 0;

    bool operator==(const KeptApplied&) const = default;
};

/// `applied` and `content` are those of the last painting, which kept `added` if `kept`. Only a node that painted the
/// same twice keeps. A tree added again by itself adds `added` as one run, made when it is first added so.
struct KeptQuads::Still {
    KeptApplied applied;
    std::vector<std::byte> content;
    std::vector<DrawList::Piece> added;
    std::unique_ptr<DrawList::Run> run;
    bool seen = false;
    bool kept = false;
};
