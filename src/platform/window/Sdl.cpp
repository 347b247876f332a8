#include "platform/window/Sdl.h"

#include <cstring>
#include <stdexcept>

namespace sdl {

void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

Image toImage(SDL_Surface& surface, std::vector<uint8_t> room) {
    // The JPEG decoder gives red, green and blue bytes: each pixel widened here, where SDL's conversion would make
    // a picture of its own to copy once more.
    if (surface.format->format == SDL_PIXELFORMAT_RGB24 && !SDL_MUSTLOCK(&surface)) {
        Image image;
        image.width = surface.w;
        image.height = surface.h;
        image.bytes = std::move(room);
        image.bytes.clear();
        image.bytes.resize(size_t{4} * image.width * image.height);
        uint8_t* out = image.bytes.data();
        for (int y = 0; y < image.height; ++y) {
            const uint8_t* in = static_cast<const uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch;
            for (int x = 0; x < image.width; ++x, in += 3, out += 4) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                out[3] = 255;
            }
        }
        return image;
    }
    // The PNG decoder gives this format already, and a large picture is costly to copy once more.
    Surface converted;
    const SDL_Surface* source = &surface;
    if (surface.format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(&surface)) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) fail("cannot convert a picture");
        source = converted.get();
    }
    Image image;
    image.width = source->w;
    image.height = source->h;
    image.bytes = std::move(room);
    image.bytes.clear();
    const size_t rowBytes = size_t{4} * image.width;
    image.bytes.reserve(rowBytes * image.height);
    const auto* row = static_cast<const uint8_t*>(source->pixels);
    for (int y = 0; y < image.height; ++y, row += source->pitch)
        image.bytes.insert(image.bytes.end(), row, row + rowBytes);
    return image;
}

}  // namespace sdl
