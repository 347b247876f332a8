#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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
public:
    /// The small pictures, and those of as few pixels (`TextureCache::isOfFewPixels`), that a frame shows for the
    /// first time and decodes on its own thread, neither side by side on threads nor, decoding in the background, left
    /// out where drawn by themselves: sixteen icons of 64 pixels, under a millisecond.
    static constexpr size_t SMALL_DECODED_IN_THE_FRAME_BYTES = 16 * 64 * 64 * 4;
    /// A quad as the list took it, with its digest.
    struct Piece {
        Quad quad;
        Material material;
        uint64_t digest = 0;
    };
    /// What a run of pieces adds to a list by itself (see `DrawListLayout.h`).
    class Run;

    DrawList();
    DrawList(DrawList&&) noexcept;
    DrawList& operator=(DrawList&&) noexcept;
    ~DrawList();

    void reset(int width, int height);
    /// The list is filled: the room that its batches gave back at its reset and that no batch took goes back.
    void filled();
    /// Its corners must be finite, and the material's clip must lie within the list, as a painter's does. A quad
    /// outside the clip is dropped; else the answer is its digest, which adds the same quad again without working it
    /// out.
    std::optional<uint64_t> add(const Quad& quad, const Material& material);
    void add(const Quad& quad, const Material& material, uint64_t digest);
    /// The run of `pieces` in a list of this one's size; their quads must lie within it, as add() keeps them.
    std::unique_ptr<Run> runOf(std::span<const Piece> pieces) const;
    /// Must be a run of a list of this size.
    void add(const Run& run);
    /// The textures must still exist: submit a list in the frame in which it was collected.
    void submit(Canvas& canvas) const;
    /// Only what lies in `region`, over what the canvas shows there.
    void submit(Canvas& canvas, const PixelRect& region) const;
    /// The run's quads by themselves, only what lies in `region`, over what the canvas shows there: the picture of a
    /// list that holds the run alone. Its pictures are this list's uploads: a run of pieces that this list holds.
    void submit(const Run& run, Canvas& canvas, const PixelRect& region) const;
    /// Decodes and uploads the pictures of the list, as submit() would.
    void upload(Canvas& canvas) const;
    /// The pictures of the list that submit() would decode first, each once.
    std::vector<Texture*> findUndecoded(const Canvas& canvas) const;
    /// With `ready`, a picture drawn by itself that is not yet decoded is decoded on worker threads and left out until
    /// it is, rather than decoded first; `ready` is called as each comes in. A page's guests, which are small, are
    /// decoded with their page.
    void decodeInBackground(std::function<void()> ready);
    /// How many pictures the last upload or submit left out, waiting for them.
    int getLeftOutCount() const;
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
    int getBatchCount() const;
    int getQuadCount() const;

private:
    /// The batches, the overlap grid and the marks, which only the list's own code reads: they change with the way the
    /// list is laid out, and so lie in `DrawListLayout.h` rather than here, where most of the tree would see them.
    struct Layout;
    std::unique_ptr<Layout> layout_;
    int width_ = 0;
    int height_ = 0;
};
