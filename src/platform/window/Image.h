#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "base/Color.h"
#include "base/Unfilled.h"

/// Pixels in memory: rows from the top, four bytes each (red, green, blue, alpha; not premultiplied).
struct Image {
    static constexpr int MAX_SIDE = 8192;
    /// Grown without being filled: what grows them writes every byte (a decoder's rows), or fills them itself.
    using Bytes = UnfilledBytes;

    int width = 0;
    int height = 0;
    Bytes bytes;

    Image() = default;
    /// Transparent.
    Image(int width, int height);

    /// PNG or JPEG. These throw an error that names the file when it is missing, damaged or absurdly large.
    static Image load(const std::string& file);
    static std::pair<int, int> readSize(const std::string& file);  // from the header alone
    void savePng(const std::string& file) const;

    bool empty() const { return bytes.empty(); }
    uint8_t* at(int x, int y) { return &bytes[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &bytes[(static_cast<size_t>(y) * width + x) * 4]; }
    Color colorAt(int x, int y) const;
};

/// A picture of white in one byte a pixel, its alpha: the shape of a glyph. Rows from the top.
struct AlphaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;

    AlphaImage() = default;
    /// Transparent.
    AlphaImage(int width, int height);

    bool empty() const { return bytes.empty(); }
    uint8_t* at(int x, int y) { return &bytes[static_cast<size_t>(y) * width + x]; }
    const uint8_t* at(int x, int y) const { return &bytes[static_cast<size_t>(y) * width + x]; }
    /// In four bytes a pixel: white, with these alphas.
    Image widened() const;
};

/// A picture decoded on another thread, or what `Image::load` threw there.
struct LoadedImage {
    Image image;
    std::exception_ptr failure;
};

/// Decodes files side by side on up to `threads` threads, the calling one included.
std::vector<LoadedImage> loadImagesTogether(const std::vector<std::string>& files, size_t threads);

/// Gives back what the picture library keeps for a thread of ours that decoded pictures, such as a failure's text. A
/// thread that decodes calls it as it ends.
void endDecodingThread();
