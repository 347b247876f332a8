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
    CanvasTexture(std::shared_ptr<SDL_Renderer> renderer, SDL_Texture* texture, int width, int height);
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
};

/// Where quads become pixels: a window's surface, or memory.
class Canvas {
public:
    explicit Canvas(std::shared_ptr<SDL_Renderer> renderer);
    /// For capture() alone; it needs no display.
    static std::unique_ptr<Canvas> createOffscreen();

    /// Differs between any two canvases of a run.
    uint64_t getId() const { return id_; }
    std::unique_ptr<CanvasTexture> createTexture(const Image& image);
    /// What it shows is undefined until it has been pasted over.
    std::unique_ptr<CanvasTexture> createTexture(int width, int height);

    void clear(Color color);
    void setClip(const PixelRect& clip);
    /// Without a texture the quads are filled with their colour.
    void draw(std::span<const Quad> quads, CanvasTexture* texture, bool additive);
    void present();
    /// What `paint` draws, as a picture instead of on the screen; at `scale`, a picture of width x height shows
    /// what `paint` draws over width / scale x height / scale.
    Image capture(int width, int height, const std::function<void()>& paint, float scale = 1);

private:
    void drawTriangles(std::span<const Quad> quads, SDL_Texture* texture, int indexOffset, int indexCount);
    bool drawAsRectangle(const Quad& quad, CanvasTexture* texture);

    std::shared_ptr<SDL_Renderer> renderer_;
    uint64_t id_;
    bool software_;
    std::vector<int> indices_;
};
