#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Transform.h"
#include "engine/render/DrawList.h"

/// The quads that a node's own picture added to a frame, with all that the painter applied to them, so that a frame
/// in which none of it changed adds the same quads again instead of painting them (see Painter::keep).
class KeptQuads {
public:
    /// What the node draws has changed.
    void forget() { kept_ = seen_ = false; }

private:
    friend class Painter;
    struct Added {
        Quad quad;
        Material material;
        uint64_t digest = 0;
    };
    /// What the painter applies, and what else a painting may read: the display's scale, the glyphs' generation and
    /// the pages' growth. Floats compare as numbers, so a transform that is not a number is never kept.
    struct Applied {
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

        bool operator==(const Applied&) const = default;
    };

    std::vector<Added> added_;
    Applied applied_;
    std::vector<std::byte> content_;
    /// `applied_` and `content_` are those of the last painting, which kept `added_` if `kept_`. A node that changes in
    /// every frame would keep in vain, so only one that painted the same twice keeps.
    bool seen_ = false;
    bool kept_ = false;
};
