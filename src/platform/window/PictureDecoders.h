#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/window/Canvas.h"
#include "platform/window/ImageInto.h"

/// The PNG and JPEG decoders, each writing a picture's rows straight into the buffer that the room gives, in the
/// canvas's format (`Image`): no picture of the decoder's own is made and copied, so a buffer kept from a picture
/// before is the only memory that the pixels touch. Each refuses a picture larger than `Image::MAX_SIDE` before it asks
/// for room, and throws the error of `failToReadPicture` for a file that it cannot read whole.
namespace pictureDecoders {

/// A decoding begun: the file's header read and the room for its pixels taken. Its rows are read a few at a time, and
/// between two reads it may go to another thread, which goes on where it was left: it holds all that the library
/// keeps of it, and each read reports a failure to itself.
class Rows {
public:
    virtual ~Rows() = default;
    /// Reads up to `count` more rows, of every pass for an interlaced picture: whether the picture is whole.
    virtual bool read(int count) = 0;
    /// The rows read so far, of every pass.
    int getRowsRead() const { return rowsRead_; }
    Image& getImage() { return image_; }
    /// The picture written straight into the canvas's words, where it was asked for and the picture is opaque; the
    /// image then holds its size and no pixels.
    SoftwarePicture& getWords() { return words_; }
    /// Whether a second decoding of the file can read the rows from a later one on straight into these words
    /// (`jpegLaterRows`) while this one reads those before it: an opaque JPEG read into the words.
    virtual bool canLeaveLaterRows() const { return false; }
    /// Tells the picture whole once row `row` is reached, the rows from it on left to another decoding; past the
    /// picture's last row, reads on to its end again.
    virtual void endAt(int /*row*/) {}

protected:
    Image image_;
    SoftwarePicture words_;
    int rowsRead_ = 0;
};

/// `file` is open at its start and stays open while the rows are read; `name` is for the errors. With `opaqueIntoWords`
/// a picture that its header says is opaque (a JPEG of colour or grey, a PNG without alpha or a transparent colour) is
/// written into the words of a `SoftwarePicture` instead, taking no room: the same words as converting its pixels.
std::unique_ptr<Rows> png(std::FILE* file, const std::string& name, const PixelRoom& room, bool opaqueIntoWords);
std::unique_ptr<Rows> jpeg(std::FILE* file, const std::string& name, const PixelRoom& room, bool opaqueIntoWords);
/// The rows from `from` on of the JPEG whose first rows another decoding (`canLeaveLaterRows`) writes into `into`,
/// written there too: the decoder passes over the rows before them, which costs it a part of what reading them would.
/// Throws where the file is not the picture of `into`'s size.
std::unique_ptr<Rows> jpegLaterRows(std::FILE* file, const std::string& name, SoftwarePicture& into, int from);

[[noreturn]] void failToRead(const std::string& name, std::string_view reason);
/// Refuses a side under 1 or over `Image::MAX_SIDE`.
void checkSize(const std::string& name, long long width, long long height);
/// The room's buffer for a picture of `width` x `height`, emptied, with room for all of it: the decoders grow it a row
/// at a time as they write, so that no byte of it is filled before the picture's own.
Image roomFor(int width, int height, const PixelRoom& room);

}  // namespace pictureDecoders
