#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Texture.h"

/// A page of glyphs that keeps no picture of its own in memory: a new glyph waits only until the page is next
/// uploaded, and a page that meets another canvas has its glyphs drawn again. It is as wide as its side from the start
/// but only as tall as its glyphs reach, doubling as they reach lower, up to its side: a page that holds a few glyphs
/// costs a few rows, not the whole square. A glyph is white, so the page keeps only its alpha: one byte a pixel on the
/// canvas in software, tinted as it is drawn; on a graphics driver the texture is of the driver's own form.
class GlyphPage : public Texture {
public:
    /// The pixels of the glyph of `key`, as they were when it was added.
    using Redraw = std::function<AlphaImage(uint64_t key)>;

    /// How a page starts.
    struct Start {
        int rows = 0;
        /// Whether the canvas's copy has room for the whole square from the start, so that in software it grows where
        /// it lies (the room costs nothing until its rows are written, but is taken from the heap whole); else the copy
        /// holds the page's rows alone, and a growth makes it anew at the grown size.
        bool roomToGrow = false;
    };

    GlyphPage(int side, Start start, Redraw redraw);

    /// The glyph goes onto the canvas's copy at its next upload, the page grown to hold it. Only what `pixels` covers
    /// is ever written.
    void add(uint64_t key, AlphaImage pixels, int x, int y);
    /// A page is never drawn grey: it is white.
    CanvasTexture* upload(Canvas& canvas, bool grey) override;
    /// In bytes, what the canvas holds of it: nothing before its first upload.
    size_t getHeldBytes() const { return copy_ ? copy_->getHeldBytes() : 0; }
    /// The last frame, as its atlas counts them, in which one of its glyphs was drawn or asked for.
    uint64_t getLastWanted() const { return lastWanted_; }
    void markWanted(uint64_t frame) { lastWanted_ = frame; }

private:
    struct Placed {
        uint64_t key;
        int x, y;
    };

    void growToHold(int bottom);

    /// A page that grows by a copy grows past an eighth of its side by an eighth at a time.
    static constexpr int GROWTH_STEPS = 8;

    const int side_;
    const bool roomToGrow_;
    Redraw redraw_;
    std::vector<Placed> placed_;
    /// The pixels of the last glyphs placed, which the copy lacks.
    std::vector<AlphaImage> waiting_;
    std::unique_ptr<CanvasTexture> copy_;
    uint64_t canvasId_ = 0;
    int copyHeight_ = 0;
    uint64_t lastWanted_ = 0;
};
