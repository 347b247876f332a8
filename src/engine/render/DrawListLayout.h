#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"

/// How a draw list lies in memory. Only the list's own code and the painter's and the renderer's, which keep runs,
/// include this, and the tests that make runs.
struct DrawList::Layout {
    /// Defined beside the search's room (`Search`), whose type only the search knows: a constructor made here would
    /// destroy the room, on a throw, where its type is unknown.
    Layout();
    ~Layout();

    /// Where in the grid a quad lies, for its batch and its marks; empty when it lies outside its clip.
    struct Reach {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    /// A reach in whole pixels, each bound cut toward nought: the squares of the grid and of the marks both follow
    /// from these.
    struct Pixels {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    /// The bounds of no quad, which every quad's widen.
    static constexpr Reach NOWHERE{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                                   std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    struct Batch {
        Material material;
        std::vector<Quad> quads;
        std::vector<uint64_t> digests;  // of each quad, for finding where two frames differ
        /// Round the reach of all its quads: a region drawn again looks only at the batches that reach it.
        Reach bounds = NOWHERE;
        /// What the material adds to each of its quads' digests, worked out once.
        uint64_t materialSum = 0;
    };

    /// The side of the squares that tell where two frames differ, in pixels: small enough that a figure's step
    /// redraws little more than the figure, large enough that a frame's marks cost little.
    static constexpr int MARK_SHIFT = 5;
    /// Beyond so many rectangles, the two whose joining adds the least area are joined, again and again.
    static constexpr size_t MOST_REGIONS = 12;
    /// The pictures that a frame shows for the first time are decoded side by side, so that a new screen full of them
    /// waits for the largest rather than for all in turn.
    static constexpr size_t DECODED_AHEAD_BYTES = 16 << 20;

    // The list's own, as DrawList declares them.
    void reset(int width, int height);
    void filled();
    std::optional<uint64_t> add(const Quad& quad, const Material& material);
    void add(const Quad& quad, const Material& material, uint64_t digest);
    Run runOf(std::span<const Piece> pieces) const;
    void add(const Run& run);
    void submit(Canvas& canvas) const;
    void submit(Canvas& canvas, const PixelRect& region) const;
    void submit(const Run& run, Canvas& canvas, const PixelRect& region) const;
    /// Those of `batches` that lie in `region`, as the list's own are submitted there.
    void submit(std::span<const Batch> batches, Canvas& canvas, const PixelRect& region) const;
    void upload(Canvas& canvas) const;
    std::vector<Texture*> findUndecoded(const Canvas& canvas) const;
    std::optional<std::vector<PixelRect>> changedRegions(const Layout& before, double mostShare) const;
    bool looksLike(const Layout& other) const;
    int getQuadCount() const;

    /// The first batch of the material from `earliest` on; `used_` where there is none. Inlined in place, which calls
    /// it for every quad added; making a batch is not.
    [[gnu::always_inline]] uint32_t batchFor(const Material& material, uint32_t earliest);
    /// Where no batch of the material lies from `top` on: its last batch before `top`, when no quad of the few batches
    /// after that one may set a pixel that what lies in `reach` may set. The grid's squares of 8 pixels part a kept
    /// tree's batch from an earlier one of its material by what lies a few pixels from it, as a text beside a box drawn
    /// before it; joined, they take one call less. Quads added one by one do not ask: asked for them too, the crowd's
    /// frames took more calls, not fewer.
    [[gnu::noinline]] std::optional<uint32_t> earlierBatchFor(const Material& material, const Reach& reach,
                                                              uint32_t top) const;
    [[gnu::noinline]] uint32_t newBatch(const Material& material);
    /// The room that a batch held when the list was reset, with its material then, in the batches' order.
    struct KeptRoom {
        std::vector<Quad> quads;
        std::vector<uint64_t> digests;
        Material material;
        bool taken = true;
    };
    /// The room kept for a batch made now (`newBatch`): the first not yet taken of a batch of its material that lay
    /// within a few places of its own, else one of its picture's there, else none. Where a batch comes a place or two
    /// earlier or later than in the last fill, as a chat's lines scrolling by move their pictures' batches, its room
    /// comes with it, and no place keeps room for every batch that ever fell there.
    [[gnu::noinline]] KeptRoom* keptRoomFor(const Material& material, uint32_t place);
    /// Before `quads` grows past its room to hold `wanted`: takes the smallest spare room that holds twice as many,
    /// where there is one, so that the vector grows into pages that are already the process's.
    [[gnu::noinline]] void outgrow(std::vector<Quad>& quads, size_t wanted);
    static std::optional<Reach> reachOf(const Quad& quad, const PixelRect& clip);
    /// Whether a batch of these bounds may draw in a region, or cross it as changedRegions looks for what crosses it.
    static bool reaches(const Reach& bounds, const PixelRect& region);
    /// Whether a quad's bounds reach a region. Each region drawn again asks this of every quad of the batches that
    /// reach it: the corners are compared in pairs, without the loop of a list.
    static bool crosses(const Quad& quad, const PixelRect& region);
    /// The last batch drawn in any of the `columns` squares of each of the grid's rows from `first` to `last`, and
    /// those squares given to `batch`, on the grid that the list holds now.
    [[gnu::always_inline]] uint32_t topBatchIn(int first, int last, int columns) const;
    [[gnu::always_inline]] void fillSquares(int first, int last, int columns, uint32_t batch);
    /// The same where `batch` lies before what some of the squares hold, which keep the later batch.
    [[gnu::noinline]] void raiseSquares(int first, int last, int columns, uint32_t batch);
    /// The grid in 32 bits a square, as the list's batches pass 2^15.
    [[gnu::noinline]] void widen();
    /// The batch that the quad joins.
    uint32_t place(const Quad& quad, const Material& material, const Reach& reach, uint64_t digest);
    /// The same, the digest worked out by `digestOf` from the batch that the quad joins.
    template <typename DigestOf>
    uint32_t place(const Quad& quad, const Material& material, const Reach& reach, DigestOf digestOf);
    /// The reach lies within the list, as a material's clip does.
    static Pixels pixelsOf(const Reach& reach);
    /// Calls `each` with every square of the marks that a quad of these pixels may touch.
    template <typename Each>
    void forEachMarked(const Pixels& pixels, Each each);
    /// Inlined in place, which calls it for every quad added.
    [[gnu::always_inline]] void mark(uint64_t digest, const Pixels& pixels);
    CanvasTexture* textureOf(Canvas& canvas, const Material& material) const;
    void decodeNewPictures(const Canvas& canvas) const;

    std::vector<Batch> batches_;
    /// The room of each batch from the list's reset until a batch made takes it; once the list is filled, what none
    /// took goes.
    std::vector<KeptRoom> keptRooms_;
    /// The room that the batches gave back when the list was reset, and that a batch left for a larger one, for those
    /// that outgrow theirs (`outgrow`) until the list is filled.
    std::vector<std::vector<Quad>> spareRooms_;
    /// The low half of each batch's texture's number, side by side, so that batchFor reads four batches at a step;
    /// it holds room for a step of four past the last batch.
    std::vector<uint32_t> textureKeys_;
    uint32_t used_ = 0;
    int width_ = 0;
    int height_ = 0;
    /// For each square of a fine grid over the picture, the last batch that draws in it: in 16 bits while the list
    /// holds at most 2^15 batches, as every frame does, and in `wideTopBatch_` from then on (`wide_`).
    std::vector<uint16_t> topBatch_;
    std::vector<uint32_t> wideTopBatch_;
    bool wide_ = false;
    int squareShift_ = 0;
    int columns_ = 0;
    /// For each square of MARK_SHIFT, a digest of the quads that draw in it, in their order: each quad's digest is
    /// added to the square's, multiplied first by a factor, so that a run's quads fold into a square in one step.
    std::vector<uint64_t> marks_;
    int markColumns_ = 0;
    std::function<void()> whenDecoded_;
    mutable std::vector<const Texture*> leftOut_;
    /// The quads of a batch that cross a region drawn again, as `submit` hands them to the canvas: its room is kept
    /// from frame to frame, since a crowd's heads, their names and bars in one batch, take more than the allocator
    /// maps by itself, which a vector made anew in every frame would fault in page by page.
    mutable std::vector<Quad> crossing_;
    /// What finding the changed regions keeps for its room; it passes to the list that looks next (`changedRegions`).
    struct Search;
    mutable std::unique_ptr<Search> search_;
};

/// What a run of pieces adds to a list by itself: its own batches, the squares that each covers and what they fold
/// into the marks. Added to a list, each of the run's batches in turn joins a batch from the last one drawn under its
/// own squares on, which draws the picture of adding its pieces one by one, reading the squares under each batch once
/// rather than under each piece.
class DrawList::Run {
    friend struct DrawList::Layout;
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
    std::vector<Layout::Batch> batches_;
    std::vector<Squares> squares_;  // along the grid's rows
    std::vector<Marked> marks_;
};
