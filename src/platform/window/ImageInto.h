#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/window/Image.h"

/// Gives a buffer for a picture's pixels of the size asked for: one kept from a picture before, whose pages are
/// already the program's, or an empty one.
using PixelRoom = std::function<Image::Bytes(size_t bytes)>;

/// As `Image::load`, its pixels written into the buffer that `room` gives, where it has the room for them.
Image loadImageInto(const std::string& file, const PixelRoom& room);
