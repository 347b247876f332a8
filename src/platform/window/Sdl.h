#pragma once

/// For this folder's sources only: it brings in SDL.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/window/Image.h"

namespace sdl {

/// The format of textures: both the software blitters and the graphics drivers are quickest with it.
inline constexpr Uint32 TEXTURE_FORMAT = SDL_PIXELFORMAT_ARGB8888;

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

/// Throws `what` with SDL's own reason.
[[noreturn]] void fail(const std::string& what);
/// The surface's pixels as four bytes each.
Image toImage(SDL_Surface& surface);

}  // namespace sdl
