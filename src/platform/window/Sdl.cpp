#include "platform/window/Sdl.h"

#include <cstring>
#include <stdexcept>

namespace sdl {

void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

Image toImage(SDL_Surface& surface) {
    const Surface converted(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) fail("cannot convert a picture");
    Image image(converted->w, converted->h);
    const auto* row = static_cast<const uint8_t*>(converted->pixels);
    for (int y = 0; y < image.height; ++y, row += converted->pitch) {
        std::memcpy(image.at(0, y), row, size_t{4} * image.width);
    }
    return image;
}

}  // namespace sdl
