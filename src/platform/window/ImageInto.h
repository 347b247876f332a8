#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/Image.h"

/// Gives a buffer for a picture's pixels of the size asked for: one kept from a picture before, whose pages are
/// already the program's, or an empty one.
using PixelRoom = std::function<Image::Bytes(size_t bytes)>;

/// As `Image::load`, its pixels written into the buffer that `room` gives, where it has the room for them.
Image loadImageInto(const std::string& file, const PixelRoom& room);

class SoftwarePicture;

namespace pictureDecoders {
class Rows;
}

/// A picture's file being decoded, its rows read a few at a time, so that the decoding can stop between two reads and
/// go on later, on another thread: a thread that has begun a picture can hand it, as it stands, to one that needs it
/// sooner.
class PictureReading {
public:
    /// Opens the file and reads its header, its pixels' room taken from `room` (which may be empty): throws as
    /// `Image::load` does.
    PictureReading(const std::string& file, const PixelRoom& room);
    /// With `opaqueIntoWords`, an opaque picture is written straight into the words that a canvas in software draws
    /// from (`takeWords`), without the room, a second buffer or a pass that multiplies its colours by an alpha of 255.
    PictureReading(const std::string& file, const PixelRoom& room, bool opaqueIntoWords);
    /// A second decoding of the file that `firstRows` reads (`canLeaveLaterRows`), which reads the rows from `from` on
    /// straight into its words, while `firstRows` reads those before (`endAt`): a large picture decoded in two parts
    /// at once. It is read from its first row to the end of `firstRows`' picture; `firstRows` stays until it is done.
    PictureReading(const std::string& file, PictureReading& firstRows, int from);
    ~PictureReading();
    PictureReading(const PictureReading&) = delete;
    PictureReading& operator=(const PictureReading&) = delete;

    /// Reads up to `rows` more rows, of every pass for an interlaced PNG: whether the picture is whole. Throws as
    /// `Image::load` does.
    bool read(int rows);
    /// The rows read so far, of every pass.
    int getRowsRead() const;
    int getWidth() const;
    int getHeight() const;
    /// Whether another decoding can read the later rows into this one's words (a JPEG read into them), so that this
    /// one reads only those before.
    bool canLeaveLaterRows() const;
    /// Tells the picture whole once row `row` is read, the rows from it on being read by another decoding; past its
    /// last row, reads on to its end again (where that decoding failed).
    void endAt(int row);
    /// The picture, once whole: its size and no pixels where they went into the words.
    Image take();
    /// The picture written into the canvas's words, once whole; empty where it was not.
    SoftwarePicture takeWords();

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream_;
    std::unique_ptr<pictureDecoders::Rows> rows_;
};
