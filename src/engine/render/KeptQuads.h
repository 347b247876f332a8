#pragma once

#include <limits>
#include <memory>

/// The quads that a node's own picture added to a frame, with all that the painter applied to them, so that a frame
/// in which none of it changed adds the same quads again instead of painting them (see Painter::keep).
///
/// A node that moves in every frame would keep in vain, and a crowd of them reads every byte of what each holds, so
/// all but the place of the last painting lies apart: it is made once the node is painted in the same place twice in
/// a row, and let go when the node moves again. What it holds is the painter's alone (`KeptQuadsStill.h`), so that the
/// many pictures that hold one are not built again when it changes.
class KeptQuads {
public:
    KeptQuads();
    KeptQuads(KeptQuads&&) noexcept;
    KeptQuads& operator=(KeptQuads&&) noexcept;
    ~KeptQuads();

    /// What the node draws has changed.
    void forget();

private:
    friend class Painter;
    struct Still;

    /// Where the last painting put the node's origin: not a number before the first.
    float x_ = std::numeric_limits<float>::quiet_NaN();
    float y_ = std::numeric_limits<float>::quiet_NaN();
    std::unique_ptr<Still> still_;
};
