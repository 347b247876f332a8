#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "base/Geometry.h"
#include "platform/window/Canvas.h"

class Texture;

/// The nearest whole pixels of a rectangle that is in pixels already.
PixelRect toPixels(const Rect& rect);

/// What a run of quads must share to be drawn in one call.
struct Material {
    Texture* texture = nullptr;
    uint64_t textureId = 0;  // an address can be used again by another texture
    PixelRect clip;
    bool grey = false;
    bool additive = false;

    bool operator==(const Material&) const = default;
};

/// The quads of one frame, in batches. A quad joins an earlier batch of its material when nothing drawn since lies
/// under it, so the picture is that of drawing in order, in far fewer calls.
class DrawList {
    struct Batch {
        Material material;
        std::vector<Quad> quads;
        std::vector<uint64_t> digests;  // of each quad, for finding where two frames differ
    };

public:
    /// A quad as the list took it, with its digest.
    struct Piece {
        Quad quad;
        Material material;
        uint64_t digest = 0;
    };
    /// What a run of pieces adds to a list by itself: its own batches, the squares that each covers and what they fold
    /// into the marks. Added to a list, each of the run's batches in turn joins a batch from the last one drawn under
    /// its own squares on, which draws the picture of adding its pieces one by one, reading the squares under each
    /// batch once rather than under each piece.
    class Run {
        friend class DrawList;
        struct Squares {
            uint32_t first = 0;
            uint32_t count = 0;
            uint32_t batch = 0;  // from the run's first
        };
        struct Marked {
            uint32_t at = 0;
            uint64_t factor = 0;
            uint64_t folded = 0;
        };
        int width_ = 0;
        int height_ = 0;
        std::vector<Batch> batches_;
        std::vector<Squares> squares_;  // along the grid's rows
        std::vector<Marked> marks_;
    };

    void reset(int width, int height);
    /// Its corners must be finite. A quad outside the material's clip is dropped; else the answer is its digest, which
    /// adds the same quad again without working it out.
    std::optional<uint64_t> add(const Quad& quad, const Material& material);
    void add(const Quad& quad, const Material& material, uint64_t digest);
    /// The run of `pieces` in a list of this one's size; their quads must lie within it, as add() keeps them.
    Run runOf(std::span<const Piece> pieces) const;
    /// Must be a run of a list of this size.
    void add(const Run& run);
    /// The textures must still exist: submit a list in the frame in which it was collected.
    void submit(Canvas& canvas) const;
    /// Only what lies in `region`, over what the canvas shows there.
    void submit(Canvas& canvas, const PixelRect& region) const;
    /// Decodes and uploads the pictures of the list, as submit() would.
    void upload(Canvas& canvas) const;
    /// The pictures of the list that submit() would decode first, each once.
    std::vector<Texture*> findUndecoded(const Canvas& canvas) const;
    /// With `ready`, a picture drawn by itself that is not yet decoded is decoded on worker threads and left out until
    /// it is, rather than decoded first; `ready` is called as each comes in. A page's guests, which are small, are
    /// decoded with their page.
    void decodeInBackground(std::function<void()> ready) { whenDecoded_ = std::move(ready); }
    /// How many pictures the last upload or submit left out, waiting for them.
    int getLeftOutCount() const { return static_cast<int>(leftOut_.size()); }
    /// The few rectangles that hold every square of the picture where this list may draw other pixels than
    /// `before`; none when the two look alike. Nothing when the lists are of other sizes, or when more than
    /// `mostShare` of the squares changed: then the whole is drawn again.
    std::optional<std::vector<PixelRect>> changedRegions(const DrawList& before, double mostShare = 1) const;
    /// Over `background`, as a picture; smaller by `scale`.
    Image rasterise(Canvas& canvas, Color background, float scale = 1) const;

    /// Whether the two draw the same picture: the same quads, in the same order, on every square of the marks.
    bool looksLike(const DrawList& other) const;
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    int getBatchCount() const { return static_cast<int>(used_); }
    int getQuadCount() const;

private:
    /// The side of the squares that tell where two frames differ, in pixels: small enough that a figure's step
    /// redraws little more than the figure, large enough that a frame's marks cost little.
    static constexpr int MARK_SHIFT = 5;
    /// Beyond so many rectangles, the two whose joining adds the least area are joined, again and again.
    static constexpr size_t MOST_REGIONS = 12;

    /// The pictures that a frame shows for the first time are decoded side by side, so that a new screen full of them
    /// waits for the largest rather than for all in turn.
    static constexpr size_t DECODED_AHEAD_BYTES = 16 << 20;

    uint32_t batchFor(const Material& material, uint32_t earliest);
    /// Where in the grid a quad lies, for its batch and its marks; empty when it lies outside its clip.
    struct Reach {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    static std::optional<Reach> reachOf(const Quad& quad, const PixelRect& clip);
    /// The batch that the quad joins.
    uint32_t place(const Quad& quad, const Material& material, const Reach& reach, uint64_t digest);
    /// Calls `each` with every square of the marks that the quad may touch.
    template <typename Each>
    void forEachMarked(const Reach& reach, Each each);
    void mark(uint64_t digest, const Reach& reach);
    CanvasTexture* textureOf(Canvas& canvas, const Material& material) const;
    void decodeNewPictures(const Canvas& canvas) const;

    std::vector<Batch> batches_;  // those from used_ on are kept for their memory, within reason (see reset)
    uint32_t used_ = 0;
    int width_ = 0;
    int height_ = 0;
    /// For each square of a fine grid over the picture, the last batch that draws in it.
    std::vector<uint32_t> topBatch_;
    int squareShift_ = 0;
    int columns_ = 0;
    /// For each square of MARK_SHIFT, a digest of the quads that draw in it, in their order: each quad's digest is
    /// added to the square's, multiplied first by a factor, so that a run's quads fold into a square in one step.
    std::vector<uint64_t> marks_;
    int markColumns_ = 0;
    std::function<void()> whenDecoded_;
    mutable std::vector<const Texture*> leftOut_;
};
