#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/Color.h"
#include "platform/window/Image.h"
#include "platform/window/PixelRect.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

struct Vertex {
    float x, y;  // in pixels from the top-left
    Color color;
    float u, v;  // 0 to 1 over the texture
};

/// The corners in order round the shape; for a picture bottom-left, bottom-right, top-right, top-left. A triangle
/// repeats its last corner.
using Quad = std::array<Vertex, 4>;

namespace spans {

/// A picture in memory for drawing in software: rows from the top, `stride` pixels from one row to the next, each
/// 0xAARRGGBB with its colours multiplied by its alpha. A picture kept in parts reads one part at a time: `data` then
/// holds only `held` of the picture, from its top left pixel, and no pixel outside it may be read.
struct Pixels {
    uint32_t* data = nullptr;
    int width = 0;  // of the whole picture, which its quads' corners span
    int height = 0;
    int stride = 0;
    PixelRect held;  // of no width where `data` holds the whole picture
    /// Of a picture of white kept in one byte a pixel, its alpha, in place of `data` (which is then null): its pixels
    /// are read as the words that a picture of four bytes a pixel of them holds, each alpha in all four of its bytes.
    /// Kept whole, `stride` bytes from one row to the next.
    uint8_t* alphas = nullptr;

    /// The part of the picture that may be read.
    PixelRect kept() const { return held.width > 0 ? held : PixelRect{0, 0, width, height}; }
    /// The pixel (x, y) of the picture, which must lie within what is kept.
    uint32_t* at(int x, int y) const { return data + (static_cast<ptrdiff_t>(y - held.y) * stride + (x - held.x)); }
    /// The first pixel of row `y` of a picture kept whole.
    uint32_t* row(int y) const { return data + static_cast<ptrdiff_t>(y) * stride; }
    /// The alpha of pixel (x, y) of a picture kept in one byte a pixel.
    uint8_t* alphaAt(int x, int y) const { return alphas + (static_cast<ptrdiff_t>(y) * stride + x); }
};

/// What the rows of a picture hold, in blocks of `BLOCK` pixels from the left of each row (of what is kept of it): so
/// that a copy reads only the parts of a row that show.
struct Coverage {
    /// What a block holds: only clear pixels (0), only opaque ones, or any other mixture.
    enum Block : uint8_t { CLEAR, MIXED, OPAQUE };
    static constexpr int BLOCK = 8;

    uint8_t* blocks = nullptr;
    int stride = 0;  // blocks from one row to the next
    /// Of a picture kept in parts (`Pixels::held`), the column and row of the part's first block: its blocks count
    /// from `left`, which may lie anywhere in the picture's row.
    int left = 0, top = 0;

    static int strideFor(int width) { return (width + BLOCK - 1) / BLOCK; }
    /// The first block of row `y` of a picture kept whole.
    uint8_t* row(int y) const { return blocks + static_cast<ptrdiff_t>(y) * stride; }
    /// The block of the pixel (x, y), which must lie within the part kept.
    const uint8_t* at(int x, int y) const {
        return blocks + (static_cast<ptrdiff_t>(y - top) * stride + (x - left) / BLOCK);
    }

    /// A run of a row's pixels that are not all clear, worked out when it was pasted, its columns from `left`. In
    /// four bytes: a crowd's frames hold millions of them.
    struct Run {
        uint16_t first = 0;
        uint16_t count : 15 = 0;
        uint16_t opaque : 1 = 0;  // every pixel of it
    };
    static_assert(sizeof(Run) == 4);
    /// Where given, the runs of each row, from left to right, so that a copy looks at no block: those of row y are
    /// runs[rowRuns[y - top]] up to runs[rowRuns[y - top + 1]].
    const Run* runs = nullptr;
    const uint32_t* rowRuns = nullptr;
    /// Works out again, from the pixels, the blocks that `region` of `pixels` touches.
    void update(const Pixels& pixels, const PixelRect& region) const;
};

/// Which state of a picture a copy reads: two copies given the same stamp, not the unknown one, read the same pixels
/// wherever they read the same memory. Each texture of a canvas in software stamps what is drawn from it with its own
/// number and the count of pictures written into it, so that a paste onto one page changes the stamp of no other.
struct Pictures {
    uint64_t owner = 0;  // who counts; 0 where none does, as of pixels that may have changed since any earlier copy
    uint64_t changes = 0;

    bool operator==(const Pictures&) const = default;
};

class Slots;

}  // namespace spans

/// The colour that lies `fraction` (kept within 0 to 1) of the way between two others.
Color mixColors(Color from, Color to, float fraction);

class Canvas;

/// A picture already in the form that a canvas in software draws from (its colours multiplied by its alpha, and what
/// its rows' blocks hold), converted on whatever thread decoded it, so that the frame that first shows it only takes
/// it over. A canvas on a graphics driver takes none.
/// The words of a picture in software, given back with `std::free`: a large one is laid out on the system's large
/// pages (`softwareWords`).
struct FreeWords {
    void operator()(uint32_t* words) const;
};
using SoftwareWords = std::unique_ptr<uint32_t[], FreeWords>;

class SoftwarePicture {
public:
    SoftwarePicture() = default;
    explicit SoftwarePicture(const Image& image);
    /// Room for a picture of that size, converted a few rows at a time (`convertRows`), by a loop that may not hold
    /// its thread for the whole: undefined until each of its rows is converted.
    SoftwarePicture(int width, int height);

    /// Converts `count` rows of `image`, of this picture's size, from row `first`; those past the last are none.
    void convertRows(const Image& image, int first, int count);
    /// Row `y`'s words, for a decoder that writes an opaque picture's rows straight into them as blue, green, red and
    /// an alpha of 255 (the words' bytes, low first): such colours are their own products by their alpha. Each row so
    /// written is told after (`rowsWritten`).
    uint32_t* row(int y) { return words_.get() + static_cast<size_t>(y) * width_; }
    const uint32_t* row(int y) const { return words_.get() + static_cast<size_t>(y) * width_; }
    /// What the blocks of its rows hold.
    spans::Coverage coverage() const;
    /// Works out what the blocks of `count` rows from row `first`, written through `row`, hold.
    void rowsWritten(int first, int count);

    bool empty() const { return words_ == nullptr; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

private:
    friend class CanvasTexture;

    SoftwareWords words_;
    int width_ = 0;
    int height_ = 0;
};

/// What a canvas shares with its textures: the count of pictures pasted into them, and the canvas while it lives,
/// which finishes what it has been given to draw before one of them changes.
struct CanvasLink {
    uint64_t pastes = 0;
    Canvas* canvas = nullptr;
};

/// A picture in the memory of a canvas.
class CanvasTexture {
public:
    /// `link` counts the pastes into it, if given.
    CanvasTexture(std::shared_ptr<SDL_Renderer> renderer, SDL_Texture* texture, int width, int height,
                  std::shared_ptr<CanvasLink> link = {});
    /// In the process's memory, for drawing in software; undefined until pasted over. With room for `rows` rows, it
    /// can grow to that height in place (`Canvas::resized`). With `alphasAlone`, a picture of white kept in one byte a
    /// pixel, its alpha, into which only pictures of alphas are pasted.
    CanvasTexture(int width, int height, std::shared_ptr<CanvasLink> link, int rows = 0, bool alphasAlone = false);
    /// In software, each paste kept as a picture of its own (`spans::Slots`); clear where nothing was pasted.
    CanvasTexture(std::unique_ptr<spans::Slots> slots, std::shared_ptr<CanvasLink> link);
    /// In software, from a picture converted ahead.
    CanvasTexture(SoftwarePicture picture, std::shared_ptr<CanvasLink> link);
    CanvasTexture(const CanvasTexture&) = delete;
    CanvasTexture& operator=(const CanvasTexture&) = delete;
    ~CanvasTexture();

    void paste(const Image& part, int x, int y);
    /// White with these alphas, into a texture of alphas alone (`Canvas::createGrowingAlphaTexture`); on a graphics
    /// driver, into any texture, widened to its four bytes a pixel as it goes.
    void paste(const AlphaImage& part, int x, int y);
    /// What lies within `area` is drawn no more: a picture kept as its pastes lets go of those that lie wholly within
    /// it, which then show clear; any other keeps its pixels.
    void forget(const PixelRect& area);
    /// In bytes, what the picture holds: four a pixel, as for any picture, one a pixel of alphas alone in software,
    /// or of one kept as its pastes, what they take.
    size_t getHeldBytes() const;

private:
    friend class Canvas;

    spans::Pixels pixels() const;
    /// The bytes of a row of pixels, as its memory holds them.
    size_t rowBytes() const;
    /// What the blocks of its rows hold, laid out after the pixels of all the rows it has room for.
    spans::Coverage coverage() const;
    /// In software with room for the height, takes it in place: the rows added are left undefined, those taken off
    /// are given back. False, and nothing changes, otherwise.
    bool resizeInPlace(int width, int height);
    /// Lets the canvas finish drawing what may read the texture.
    void settle() const;
    /// Counts a picture written into it, in its own count and in the canvas's.
    void countPicture();
    /// Taken once and never again in the run: what a later texture holds at the same place in memory is never taken
    /// for what an earlier one held.
    static uint64_t nextNumber();

    std::shared_ptr<SDL_Renderer> renderer_;  // a texture must not outlive it
    SDL_Texture* texture_ = nullptr;          // on a graphics driver
    SoftwareWords pixels_;                    // in software
    std::unique_ptr<spans::Slots> slots_;     // in software, in place of `pixels_`
    int width_;
    int height_;
    int rows_;  // that its memory has room for, in software
    /// In software, its pixels are alphas of one byte each (`spans::Pixels::alphas`), not words.
    bool alphas_ = false;
    std::shared_ptr<CanvasLink> link_;
    /// Of the pictures written into it: its own number, which no other texture of the run takes, and their count. Two
    /// copies that read the same memory of it under the same count read the same pixels (`spans::Pictures`).
    spans::Pictures pictures_{.owner = nextNumber()};
};

/// Where quads become pixels: a window's surface, or memory.
class Canvas {
public:
    explicit Canvas(std::shared_ptr<SDL_Renderer> renderer);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();
    /// For capture() alone; it needs no display.
    static std::unique_ptr<Canvas> createOffscreen();
    /// A picture in memory that keeps what is drawn on it from frame to frame, as a window's does.
    static std::unique_ptr<Canvas> createOffscreen(int width, int height);
    /// A picture in memory that SDL's own renderer draws into through its textures, as a window on a graphics driver
    /// is drawn: the driver's path, on a machine that has none.
    static std::unique_ptr<Canvas> createOffscreenThroughSdl(int width, int height);

    /// Counts the pictures written into the canvas's textures: a picture that a quad shows may have changed since
    /// the count was last read.
    uint64_t getPasteCount() const { return link_->pastes; }

    /// Differs between any two canvases of a run.
    uint64_t getId() const { return id_; }
    std::unique_ptr<CanvasTexture> createTexture(const Image& image);
    /// Takes over a picture converted ahead; null on a graphics driver, which draws from pictures of its own form.
    std::unique_ptr<CanvasTexture> createTexture(SoftwarePicture picture);
    /// Whether it draws in software, where pictures may be converted ahead (`SoftwarePicture`).
    bool drawsInSoftware() const { return software_; }
    /// What it shows is undefined until it has been pasted over.
    std::unique_ptr<CanvasTexture> createTexture(int width, int height);
    /// The same, for a page of many small pictures that are each drawn on their own and pasted whole, each once: in
    /// software, each paste is kept in rows of its own width one after the other, so that a copy of it reads one run
    /// of memory; what no paste holds shows clear.
    std::unique_ptr<CanvasTexture> createTextureOfPastes(int width, int height);
    /// A larger texture that begins with the picture of `from` in its top left corner, the rest undefined; null
    /// where the canvas cannot draw into a texture.
    std::unique_ptr<CanvasTexture> createTexture(const CanvasTexture& from, int width, int height);
    /// As `createTexture(width, height)`, for a page that grows and shrinks in height: in software its memory has
    /// room for `tallest` rows from the start, of which the system gives it pages only as they are written, so that
    /// `resized` changes its height where it lies, copying nothing.
    std::unique_ptr<CanvasTexture> createGrowingTexture(int width, int height, int tallest);
    /// The same for a page of white pictures, pasted as their alphas (`CanvasTexture::paste(const AlphaImage&...)`):
    /// in software one byte a pixel, tinted as it is drawn; on a graphics driver a texture of the driver's own form.
    std::unique_ptr<CanvasTexture> createGrowingAlphaTexture(int width, int height, int tallest);
    /// The texture at a new size, beginning with its picture in the top left corner and the rest undefined: the same
    /// one where it has room (`createGrowingTexture`), which touches only the rows added and gives back those taken
    /// off, else a copy (`createTexture(from, ...)`), null where the canvas cannot make one.
    std::unique_ptr<CanvasTexture> resized(std::unique_ptr<CanvasTexture> texture, int width, int height);

    void clear(Color color);
    /// Sets the pixels of a region to `color`, without blending.
    void fill(const PixelRect& region, Color color);
    void setClip(const PixelRect& clip);
    /// Whether what is drawn stays from one frame to the next, so that a frame can draw only what changed: in
    /// software, which draws into the window's own picture, and cuts every shape exactly where a clip ends. A
    /// graphics driver's buffers hold nothing certain.
    bool keepsPicture() const { return software_; }
    /// Without a texture the quads are filled with their colour.
    void draw(std::span<const Quad> quads, CanvasTexture* texture, bool additive);
    /// In software, what the canvas is given to draw is drawn when it is shown, read or captured, or when a
    /// texture of it changes: in horizontal bands side by side, each cut to its rows and drawing all of it in the
    /// same order, so the picture is that of drawing it in one piece. `count` bands at most from now on; 0, as at
    /// first, chooses by the cores of the machine.
    void setBands(int count) { bands_ = count; }
    void present();
    /// Shows only these regions of what was drawn; the rest of the window keeps its picture.
    void present(std::span<const PixelRect> regions);
    /// What has been drawn on the canvas itself.
    Image readPixels();
    /// What `paint` draws, as a picture instead of on the screen; at `scale`, a picture of width x height shows
    /// what `paint` draws over width / scale x height / scale.
    Image capture(int width, int height, const std::function<void()>& paint, float scale = 1);

private:
    friend class CanvasTexture;

    /// A fill or a run of quads, waiting to be drawn.
    struct Command {
        PixelRect clip;      // in the target's pixels
        PixelRect bounds;    // what it may touch: the clip, cut to its quads' bounds
        uint32_t pixel = 0;  // of a fill
        bool isFill = false;
        bool additive = false;
        bool textured = false;
        spans::Pixels source;
        spans::Coverage coverage;     // what the source's rows hold
        spans::Pictures pictures;     // which state of its texture the source shows
        size_t first = 0, count = 0;  // of its quads in `quads_`, each already at the canvas's scale
    };

    /// In memory alone.
    Canvas(int width, int height);

    void drawTriangles(std::span<const Quad> quads, SDL_Texture* texture, int indexOffset, int indexCount);
    void recordFill(const spans::Pixels& target, const PixelRect& region, uint32_t pixel);
    void recordDraw(const spans::Pixels& target, std::span<const Quad> quads, const CanvasTexture* texture,
                    bool additive);
    /// Of a texture of pastes, the quads from each paste as a command of their own.
    void recordDrawOfPastes(Command command, const spans::Slots& slots);
    /// Draws all that waits, and forgets it.
    void finishDrawing();
    /// What waits, cut to the rows of `band`.
    void replay(const PixelRect& band) const;
    /// What the canvas draws into in software: a capture's picture, else the window's or its own.
    spans::Pixels target();
    spans::Pixels screen();
    /// The clip in the target's pixels.
    PixelRect clipInTarget(const spans::Pixels& target) const;
    /// In software, sends the window's picture on, converting it first where the window's pixels are of another
    /// form.
    void showRegions(std::span<const PixelRect> regions);

    std::shared_ptr<SDL_Renderer> renderer_;
    uint64_t id_;
    bool software_;
    std::shared_ptr<CanvasLink> link_ = std::make_shared<CanvasLink>();
    std::vector<int> indices_;

    // Software alone.
    SDL_Window* window_ = nullptr;
    /// The picture of a canvas in memory, or the window's when its own pixels are of another form.
    std::vector<uint32_t> picture_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    bool convertsForWindow_ = false;
    std::optional<spans::Pixels> capturing_;
    std::optional<PixelRect> clip_;
    float scale_ = 1;
    int bands_ = 0;
    /// What waits to be drawn, into `pendingTarget_`.
    std::vector<Command> commands_;
    /// Room for what is left of them once what a later shape hides is left out, kept as theirs is.
    std::vector<Command> visibleCommands_;
    std::vector<Quad> quads_;
    spans::Pixels pendingTarget_;
    std::vector<int64_t> rowWork_;
};
