#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Transform.h"
#include "engine/render/DrawList.h"

/// The quads that a node's own picture added to a frame, with all that the painter applied to them, so that a frame
/// in which none of it changed adds the same quads again instead of painting them (see Painter::keep).
///
/// A node that moves in every frame would keep in vain, and a crowd of them reads every byte of what each holds, so
/// all but the place of the last painting lies apart: it is made once the node is painted in the same place twice in
/// a row, and let go when the node moves again.
class KeptQuads {
public:
    /// What the node draws has changed.
    void forget() {
        if (still_) still_->seen = still_->kept = false;
    }

private:
    friend class Painter;
    using Added = DrawList::Piece;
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
    /// `applied` and `content` are those of the last painting, which kept `added` if `kept`. Only a node that painted
    /// the same twice keeps. A tree added again by itself adds `added` as one run, made when it is first added so.
    struct Still {
        Applied applied;
        std::vector<std::byte> content;
        std::vector<Added> added;
        std::unique_ptr<DrawList::Run> run;
        bool seen = false;
        bool kept = false;
    };

    /// Where the last painting put the node's origin: not a number before the first.
    float x_ = std::numeric_limits<float>::quiet_NaN();
    float y_ = std::numeric_limits<float>::quiet_NaN();
    std::unique_ptr<Still> still_;
};
