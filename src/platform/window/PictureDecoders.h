#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/window/ImageInto.h"

/// The PNG and JPEG decoders, each writing a picture's rows straight into the buffer that the room gives, in the
/// canvas's format (`Image`): no picture of the decoder's own is made and copied, so a buffer kept from a picture
/// before is the only memory that the pixels touch. Each refuses a picture larger than `Image::MAX_SIDE` before it asks
/// for room, and throws the error of `failToReadPicture` for a file that it cannot read whole.
namespace pictureDecoders {

/// `file` is open at its start; `name` is for the errors.
Image png(std::FILE* file, const std::string& name, const PixelRoom& room);
Image jpeg(std::FILE* file, const std::string& name, const PixelRoom& room);

[[noreturn]] void failToRead(const std::string& name, std::string_view reason);
/// Refuses a side under 1 or over `Image::MAX_SIDE`.
void checkSize(const std::string& name, long long width, long long height);
/// The room's buffer for a picture of `width` x `height`, emptied, with room for all of it: the decoders grow it a row
/// at a time as they write, so that no byte of it is filled before the picture's own.
Image roomFor(int width, int height, const PixelRoom& room);

}  // namespace pictureDecoders
