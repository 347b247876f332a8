/*
 * Turns SDL's failures into exceptions and its surfaces into the canvas's tightly packed `Image`.
 */
#include "platform/window/Sdl.h"

#include <cstring>
#include <stdexcept>

namespace sdl {

void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

Image toImage(SDL_Surface& surface) {
    Surface converted;
    const SDL_Surface* source = &surface;
    // A surface that needs locking has no directly readable pixels, so it is converted even when
    // its format already fits.
    if (surface.format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(&surface)) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) fail("cannot convert a picture");
        source = converted.get();
    }
    Image image;
    image.width = source->w;
    image.height = source->h;
    const size_t rowBytes = size_t{4} * image.width;
    image.bytes.reserve(rowBytes * image.height);
    const auto* row = static_cast<const uint8_t*>(source->pixels);
    // Steps by `pitch`, since a surface's rows may end in padding that the image must not take in.
    for (int y = 0; y < image.height; ++y, row += source->pitch)
        image.bytes.insert(image.bytes.end(), row, row + rowBytes);
    return image;
}

}  // namespace sdl
