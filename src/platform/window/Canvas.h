#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "base/Color.h"
#include "platform/window/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

/// In pixels from the top-left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const PixelRect&) const = default;
};

struct Vertex {
    float x, y;  // in pixels from the top-left
    Color color;
    float u, v;  // 0 to 1 over the texture
};

/// The corners in order round the shape; for a picture bottom-left, bottom-right, top-right, top-left. A triangle
/// repeats its last corner.
using Quad = std::array<Vertex, 4>;

/// The colour that lies `fraction` (kept within 0 to 1) of the way between two others.
Color mixColors(Color from, Color to, float fraction);

/// A picture in the memory of a canvas.
class CanvasTexture {
public:
    /// `pastes` counts the pastes into it, if given.
    CanvasTexture(std::shared_ptr<SDL_Renderer> renderer, SDL_Texture* texture, int width, int height,
                  std::shared_ptr<uint64_t> pastes = {});
    CanvasTexture(const CanvasTexture&) = delete;
    CanvasTexture& operator=(const CanvasTexture&) = delete;
    ~CanvasTexture();

    void paste(const Image& part, int x, int y);

private:
    friend class Canvas;

    std::shared_ptr<SDL_Renderer> renderer_;  // a texture must not outlive it
    SDL_Texture* texture_;
    int width_;
    int height_;
    std::shared_ptr<uint64_t> pastes_;
};

/// Where quads become pixels: a window's surface, or memory.
class Canvas {
public:
    explicit Canvas(std::shared_ptr<SDL_Renderer> renderer);
    /// For capture() alone; it needs no display.
    static std::unique_ptr<Canvas> createOffscreen();
    /// A picture in memory that keeps what is drawn on it from frame to frame, as a window's does.
    static std::unique_ptr<Canvas> createOffscreen(int width, int height);

    /// Counts the pictures written into the canvas's textures: a picture that a quad shows may have changed since
    /// the count was last read.
    uint64_t getPasteCount() const { return *pastes_; }

    /// Differs between any two canvases of a run.
    uint64_t getId() const { return id_; }
    std::unique_ptr<CanvasTexture> createTexture(const Image& image);
    /// What it shows is undefined until it has been pasted over.
    std::unique_ptr<CanvasTexture> createTexture(int width, int height);
    /// A larger texture that begins with the picture of `from` in its top left corner, the rest undefined; null
    /// where the canvas cannot draw into a texture.
    std::unique_ptr<CanvasTexture> createTexture(const CanvasTexture& from, int width, int height);

    void clear(Color color);
    /// Sets the pixels of a region to `color`, without blending.
    void fill(const PixelRect& region, Color color);
    void setClip(const PixelRect& clip);
    /// Whether what is drawn stays from one frame to the next, so that a frame can draw only what changed: in
    /// software, which draws into the window's own picture. A graphics driver's buffers hold nothing certain.
    bool keepsPicture() const { return software_; }
    /// Whether drawing the quad cut by a clip gives, inside the clip, the very pixels of drawing it whole: a scaled
    /// copy in software does not.
    static bool clipsExactly(const Quad& quad, const CanvasTexture* texture);
    /// Without a texture the quads are filled with their colour.
    void draw(std::span<const Quad> quads, CanvasTexture* texture, bool additive);
    void present();
    /// Shows only these regions of what was drawn; the rest of the window keeps its picture.
    void present(std::span<const PixelRect> regions);
    /// What has been drawn on the canvas itself.
    Image readPixels();
    /// What `paint` draws, as a picture instead of on the screen; at `scale`, a picture of width x height shows
    /// what `paint` draws over width / scale x height / scale.
    Image capture(int width, int height, const std::function<void()>& paint, float scale = 1);

private:
    void drawTriangles(std::span<const Quad> quads, SDL_Texture* texture, int indexOffset, int indexCount);
    bool drawAsRectangle(const Quad& quad, CanvasTexture* texture);

    std::shared_ptr<SDL_Renderer> renderer_;
    uint64_t id_;
    bool software_;
    std::shared_ptr<uint64_t> pastes_ = std::make_shared<uint64_t>(0);
    std::vector<int> indices_;
};
