#include <gtest/gtest.h>

#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// Needs FILE and size_t declared first.
#include <jpeglib.h>

#include <SDL_image.h>

#include "platform/window/Canvas.h"
#include "platform/window/Image.h"
#include "platform/window/ImageInto.h"
#include "platform/window/Sdl.h"
#include "support/Sandbox.h"

namespace {

namespace fs = std::filesystem;

/// What SDL's picture library decodes, in the canvas's format: the client's pictures before it decoded them itself.
Image::Bytes decodedBySdl(const fs::path& file) {
    [[maybe_unused]] static const int decoders = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const sdl::Surface decoded(IMG_Load(file.c_str()));
    if (!decoded) throw std::runtime_error(file.string() + ": " + SDL_GetError());
    return sdl::toImage(*decoded).bytes;
}

/// Decoded into a buffer that a picture before left full of other bytes, as a decoding thread's kept buffer is: the
/// decoder grows it without filling it, so any byte that it does not write shows.
Image decodedOverOldBytes(const fs::path& file) {
    return loadImageInto(file, [](size_t bytes) { return Image::Bytes(bytes, 0xEE); });
}

/// Read three rows at a time, every other read on a thread of its own, as a decoding left by one thread goes on on
/// another: what each read left is all that the next one has.
Image readInSteps(const fs::path& file) {
    PictureReading reading(file.string(), {});
    for (bool whole = false, apart = false; !whole; apart = !apart) {
        if (apart) {
            std::thread([&] { whole = reading.read(3); }).join();
        } else {
            whole = reading.read(3);
        }
    }
    return reading.take();
}

using UniqueFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

UniqueFile create(const fs::path& file) {
    UniqueFile stream(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!stream) throw std::runtime_error("cannot write " + file.string());
    return stream;
}

/// How a PNG of the table is written: its pixels' bytes are a pattern in which neighbours differ.
struct PngKind {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced = false;
    enum class Transparency { None, OneEntry, Translucent, OneColor } transparency = Transparency::None;
};

constexpr int WIDTH = 13, HEIGHT = 9;  // an odd width, so that packed rows end inside a byte

void writePng(const fs::path& file, const PngKind& kind) {
    const UniqueFile stream = create(file);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
    png_init_io(png, stream.get());
    png_set_IHDR(png, info, WIDTH, HEIGHT, kind.bitDepth, kind.colorType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const int entries = 1 << kind.bitDepth;
    std::vector<png_color> palette(kind.colorType == PNG_COLOR_TYPE_PALETTE ? entries : 0);
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        palette[i] = {static_cast<uint8_t>(37 * i), static_cast<uint8_t>(255 - 11 * i), static_cast<uint8_t>(91 * i)};
    }
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), entries);
    std::vector<uint8_t> alphas(entries, 255);
    png_color_16 color{.red = 37, .green = 37, .blue = 37, .gray = 37};
    using Transparency = PngKind::Transparency;
    if (kind.transparency == Transparency::OneEntry) alphas[1] = 0;
    if (kind.transparency == Transparency::Translucent) alphas[1] = 0, alphas[2] = 128;
    if (kind.transparency == Transparency::OneEntry || kind.transparency == Transparency::Translucent) {
        png_set_tRNS(png, info, alphas.data(), 3, nullptr);
    }
    if (kind.transparency == Transparency::OneColor) png_set_tRNS(png, info, nullptr, 0, &color);
    png_write_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<std::vector<uint8_t>> rows(HEIGHT, std::vector<uint8_t>(rowBytes));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < HEIGHT; ++y) {
        for (size_t i = 0; i < rowBytes; ++i) rows[y][i] = static_cast<uint8_t>(i * 29 + y * 53 + i * y);
        // Every eighth-bit picture holds the transparent colour somewhere.
        if (rowBytes >= 3) rows[y][0] = rows[y][1] = rows[y][2] = 37;
        pointers.push_back(rows[y].data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

struct JpegKind {
    J_COLOR_SPACE colorSpace = JCS_RGB;
    int components = 3;
    bool progressive = false;
    unsigned width = 37, height = 19;
    int quality = 86;
};

/// Fills a row of the picture: by default, a smooth pattern.
using RowFill = std::function<void(unsigned y, std::vector<uint8_t>& row)>;

void writeJpeg(const fs::path& file, const JpegKind& kind, const RowFill& fill = {}) {
    const UniqueFile stream = create(file);
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, stream.get());
    jpeg.image_width = kind.width;
    jpeg.image_height = kind.height;
    jpeg.input_components = kind.components;
    jpeg.in_color_space = kind.colorSpace;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, kind.quality, TRUE);
    if (kind.progressive) jpeg_simple_progression(&jpeg);
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<uint8_t> row(size_t{kind.width} * kind.components);
    for (unsigned y = 0; y < kind.height; ++y) {
        if (fill) {
            fill(y, row);
        } else {
            for (size_t i = 0; i < row.size(); ++i)
                row[i] = static_cast<uint8_t>(i * 3 + y * 11 + i % kind.components * 60);
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&jpeg, &pointer, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(PictureDecoding, EveryKindOfPngDecodesToThePixelsThatThePictureLibraryGave) {
    using Transparency = PngKind::Transparency;
    const PngKind kinds[] = {
        {"rgba", PNG_COLOR_TYPE_RGBA, 8},
        {"rgba, interlaced", PNG_COLOR_TYPE_RGBA, 8, true},
        {"rgba of 16 bits", PNG_COLOR_TYPE_RGBA, 16},
        {"rgb", PNG_COLOR_TYPE_RGB, 8},
        {"rgb of 16 bits, interlaced", PNG_COLOR_TYPE_RGB, 16, true},
        {"grey of 1 bit", PNG_COLOR_TYPE_GRAY, 1},
        {"grey of 2 bits", PNG_COLOR_TYPE_GRAY, 2},
        {"grey of 4 bits", PNG_COLOR_TYPE_GRAY, 4},
        {"grey", PNG_COLOR_TYPE_GRAY, 8},
        {"grey of 16 bits", PNG_COLOR_TYPE_GRAY, 16},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"grey and alpha of 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        {"palette of 1 bit", PNG_COLOR_TYPE_PALETTE, 1},
        {"palette of 4 bits", PNG_COLOR_TYPE_PALETTE, 4},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette, interlaced", PNG_COLOR_TYPE_PALETTE, 8, true},
        {"palette, one entry transparent", PNG_COLOR_TYPE_PALETTE, 8, false, Transparency::OneEntry},
        {"palette, entries translucent", PNG_COLOR_TYPE_PALETTE, 4, false, Transparency::Translucent},
    };
    for (const PngKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const fs::path file = scratchFolder() / "kind.png";
        writePng(file, kind);
        const Image image = Image::load(file);
        EXPECT_EQ(image.width, WIDTH);
        EXPECT_EQ(image.height, HEIGHT);
        EXPECT_TRUE(image.bytes == decodedBySdl(file));
        EXPECT_TRUE(decodedOverOldBytes(file).bytes == image.bytes);
        EXPECT_TRUE(readInSteps(file).bytes == image.bytes);
    }
}

// The picture library kept a transparent colour as a colour key, which its widening of the red, green and blue bytes
// left opaque.
TEST(PictureDecoding, APngsTransparentColourIsTransparent) {
    for (const int colorType : {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_GRAY}) {
        const fs::path file = scratchFolder() / "keyed.png";
        writePng(file, {"keyed", colorType, 8, false, PngKind::Transparency::OneColor});
        const Image image = Image::load(file);
        int transparent = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const Color pixel = image.colorAt(x, y);
                const bool keyed = pixel.r == 37 && pixel.g == 37 && pixel.b == 37;
                EXPECT_EQ(pixel.a, keyed ? 0 : 255) << x << "," << y;
                transparent += keyed;
            }
        }
        EXPECT_GT(transparent, 0);
    }
}

TEST(PictureDecoding, JpegsOfColourAndGreyDecodeToThePixelsThatThePictureLibraryGave) {
    const std::pair<const char*, JpegKind> kinds[] = {
        {"colour", {}},
        {"colour, progressive", {.progressive = true}},
        {"grey", {.colorSpace = JCS_GRAYSCALE, .components = 1}},
    };
    for (const auto& [name, kind] : kinds) {
        SCOPED_TRACE(name);
        const fs::path file = scratchFolder() / "kind.jpg";
        writeJpeg(file, kind);
        const Image image = Image::load(file);
        EXPECT_EQ(image.width, 37);
        EXPECT_EQ(image.height, 19);
        EXPECT_TRUE(image.bytes == decodedBySdl(file));
        EXPECT_TRUE(decodedOverOldBytes(file).bytes == image.bytes);
        EXPECT_TRUE(readInSteps(file).bytes == image.bytes);
    }
}

// The picture library put the black ink into the alpha channel.
TEST(PictureDecoding, APrintersJpegDecodesToTheColoursOfItsInks) {
    const fs::path file = scratchFolder() / "inks.jpg";
    // Inverted, as the printers' marker that the library writes says: the left half full cyan, the right half a grey
    // of half the black ink.
    writeJpeg(file, {.colorSpace = JCS_CMYK, .components = 4, .width = 16, .height = 8, .quality = 100},
              [](unsigned, std::vector<uint8_t>& row) {
                  for (size_t x = 0; x < 16; ++x) {
                      const bool cyan = x < 8;
                      row[4 * x] = cyan ? 0 : 255;
                      row[4 * x + 1] = row[4 * x + 2] = 255;
                      row[4 * x + 3] = cyan ? 255 : 128;
                  }
              });

    const Image image = Image::load(file);
    const auto near = [](int value, int expected) { return std::abs(value - expected) <= 3; };
    const Color cyan = image.colorAt(2, 4), grey = image.colorAt(13, 4);
    EXPECT_TRUE(near(cyan.r, 0) && near(cyan.g, 255) && near(cyan.b, 255))
        << +cyan.r << " " << +cyan.g << " " << +cyan.b;
    EXPECT_TRUE(near(grey.r, 128) && near(grey.g, 128) && near(grey.b, 128)) << +grey.r;
    EXPECT_EQ(cyan.a, 255);
    EXPECT_EQ(grey.a, 255);
}

// Each is refused with an error that names the file, and an absurd size before any room is asked for it.
TEST(PictureDecoding, ADamagedOrAbsurdPictureIsRefusedBeforeItsRoomIsAskedFor) {
    const fs::path png = scratchFolder() / "good.png", jpeg = scratchFolder() / "good.jpg";
    writePng(png, {"rgba", PNG_COLOR_TYPE_RGBA, 8});
    writeJpeg(jpeg, {});
    const std::string pngBytes = bytesOf(png), jpegBytes = bytesOf(jpeg);
    const auto widened = [](std::string bytes, size_t at, std::string_view side) {
        return bytes.replace(at, side.size(), side);
    };
    // A PNG's header chunk with its check sum mended, so that the decoder reads the size.
    const auto pngOfSize = [&pngBytes](std::string_view width) {
        std::string bytes = pngBytes;
        bytes.replace(16, 4, width);
        uint32_t crc = 0xFFFFFFFF;
        for (size_t i = 12; i < 29; ++i) {
            crc ^= static_cast<uint8_t>(bytes[i]);
            for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
        }
        crc = ~crc;
        for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
        return bytes;
    };
    const size_t third = pngBytes.size() / 3;
    // A JPEG's frame header: marker, length, precision, then its height and width.
    const size_t frame = jpegBytes.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    struct {
        const char* name;
        std::string bytes;
        bool askedForRoom;
        const char* reason = "";
    } const cases[] = {
        {"empty", "", false},
        {"neither", "GIF89a and more", false},
        {"a PNG's start alone", pngBytes.substr(0, 40), false},
        {"a PNG cut in its pixels", pngBytes.substr(0, pngBytes.size() - 30), true},
        {"a PNG whose pixels are noise",
         pngBytes.substr(0, third) + std::string(third, '\x5A') + pngBytes.substr(2 * third), true},
        {"a PNG 9000 wide", pngOfSize(std::string("\0\0\x23\x28", 4)), false, "absurd"},
        {"a PNG 8192 wide, its pixels too few", pngOfSize(std::string("\0\0\x20\0", 4)), true},
        {"a JPEG cut in its pixels", jpegBytes.substr(0, jpegBytes.size() - 100), true},
        {"a JPEG 9000 high", widened(jpegBytes, frame + 5, "\x23\x28"), false, "absurd"},
        {"a JPEG of its header alone", jpegBytes.substr(0, frame), false},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        const fs::path file = scratchFolder() / "damaged.pic";
        writeBytes(file, damaged.bytes);
        bool asked = false;
        try {
            loadImageInto(file, [&asked](size_t) {
                asked = true;
                return Image::Bytes{};
            });
            ADD_FAILURE() << "decoded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(damaged.reason), std::string::npos) << error.what();
        }
        EXPECT_EQ(asked, damaged.askedForRoom);
    }
    EXPECT_THROW(Image::load(scratchFolder() / "missing.png"), std::runtime_error);
}

// Decoded into a buffer with room, the picture is written in it, whatever it held.
TEST(PictureDecoding, APictureIsDecodedIntoTheBufferThatTheRoomGives) {
    const fs::path file = scratchFolder() / "good.png";
    writePng(file, {"rgba", PNG_COLOR_TYPE_RGBA, 8});
    Image::Bytes kept(size_t{4} * WIDTH * HEIGHT * 2, 0xEE);
    const uint8_t* room = kept.data();
    const Image image = loadImageInto(file, [&kept](size_t bytes) {
        EXPECT_EQ(bytes, size_t{4} * WIDTH * HEIGHT);
        return std::move(kept);
    });
    EXPECT_EQ(image.bytes.data(), room);
    EXPECT_TRUE(image.bytes == decodedBySdl(file));
}

/// The words and blocks of a picture in software, as a canvas draws from them.
std::pair<std::vector<uint32_t>, std::vector<uint8_t>> drawnFrom(const SoftwarePicture& picture) {
    const spans::Coverage coverage = picture.coverage();
    std::vector<uint32_t> words;
    std::vector<uint8_t> blocks;
    for (int y = 0; y < picture.getHeight(); ++y) {
        words.insert(words.end(), picture.row(y), picture.row(y) + picture.getWidth());
        blocks.insert(blocks.end(), coverage.row(y), coverage.row(y) + coverage.stride);
    }
    return {words, blocks};
}

// An opaque picture read for a canvas in software goes straight into the words that the canvas draws from, in rows
// read a few at a time across threads: the same words and blocks as its pixels converted, and no room asked for its
// pixels. A picture with any alpha, and a printer's JPEG, are read as pixels, into the room, as before.
TEST(PictureDecoding, AnOpaquePictureReadIntoTheCanvassWordsIsTheOneConvertedWithoutRoomForItsPixels) {
    using Transparency = PngKind::Transparency;
    // A PNG of the kind where one is named, else a JPEG.
    const struct {
        const char* name;
        std::optional<PngKind> png;
        JpegKind jpeg;
        bool opaque;
    } kinds[] = {
        {"jpeg", {}, {.width = 29, .height = 17}, true},
        {"jpeg, progressive", {}, {.progressive = true}, true},
        {"jpeg of grey", {}, {.colorSpace = JCS_GRAYSCALE, .components = 1}, true},
        {"printer's jpeg", {}, {.colorSpace = JCS_CMYK, .components = 4}, false},
        {"rgb", PngKind{"", PNG_COLOR_TYPE_RGB, 8}, {}, true},
        {"rgb of 16 bits, interlaced", PngKind{"", PNG_COLOR_TYPE_RGB, 16, true}, {}, true},
        {"grey of 2 bits", PngKind{"", PNG_COLOR_TYPE_GRAY, 2}, {}, true},
        {"palette", PngKind{"", PNG_COLOR_TYPE_PALETTE, 8}, {}, true},
        {"rgba", PngKind{"", PNG_COLOR_TYPE_RGBA, 8}, {}, false},
        {"grey and alpha", PngKind{"", PNG_COLOR_TYPE_GRAY_ALPHA, 8}, {}, false},
        {"palette, one entry transparent",
         PngKind{"", PNG_COLOR_TYPE_PALETTE, 8, false, Transparency::OneEntry},
         {},
         false},
        {"rgb, one colour transparent", PngKind{"", PNG_COLOR_TYPE_RGB, 8, false, Transparency::OneColor}, {}, false},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const fs::path file = scratchFolder() / (kind.name + std::string(".picture"));
        if (kind.png) {
            writePng(file, *kind.png);
        } else {
            writeJpeg(file, kind.jpeg);
        }
        const Image pixels = Image::load(file);
        int roomAsked = 0;
        PictureReading reading(
            file.string(), [&roomAsked](size_t) { return ++roomAsked, Image::Bytes(); }, true);
        for (bool whole = false, apart = false; !whole; apart = !apart) {
            if (apart) {
                std::thread([&] { whole = reading.read(3); }).join();
            } else {
                whole = reading.read(3);
            }
        }
        const Image read = reading.take();
        const SoftwarePicture words = reading.takeWords();
        EXPECT_EQ(words.empty(), !kind.opaque);
        EXPECT_EQ(roomAsked, kind.opaque ? 0 : 1);
        EXPECT_EQ(read.width, pixels.width);
        EXPECT_EQ(read.height, pixels.height);
        if (!kind.opaque) {
            EXPECT_TRUE(read.bytes == pixels.bytes);
            continue;
        }
        EXPECT_TRUE(read.bytes.empty());
        EXPECT_EQ(words.getWidth(), pixels.width);
        EXPECT_EQ(words.getHeight(), pixels.height);
        EXPECT_EQ(drawnFrom(words), drawnFrom(SoftwarePicture(pixels)));
    }
}

// A large JPEG read into the words may have its later rows read by a second decoding of its file, on another thread
// at once, straight into the first one's words, the first stopping where they begin: the same words and blocks as the
// picture read whole, wherever the rows are parted (on a row of its blocks or within one, at its first or past its
// last) and of whatever kind. A PNG, or a JPEG read as pixels, is read in one part; the rows of a picture of another
// size are refused.
TEST(PictureDecoding, AJpegWhoseLaterRowsAreReadOnAnotherThreadIsTheOneReadWhole) {
    const struct {
        const char* name;
        JpegKind jpeg;
    } kinds[] = {
        {"colours halved both ways", {.width = 301, .height = 203}},
        {"progressive", {.progressive = true, .width = 130, .height = 97}},
        {"grey", {.colorSpace = JCS_GRAYSCALE, .components = 1, .width = 64, .height = 61}},
    };
    for (const auto& kind : kinds) {
        const fs::path file = scratchFolder() / (kind.name + std::string(".jpg"));
        writeJpeg(file, kind.jpeg);
        const auto whole = drawnFrom(SoftwarePicture(Image::load(file)));
        const int height = static_cast<int>(kind.jpeg.height);
        for (const int from : {0, 16, 48, 37, height - 1, height, height + 5}) {
            SCOPED_TRACE(fmt::format("{}, later rows from {}", kind.name, from));
            PictureReading first(file.string(), PixelRoom(), true);
            ASSERT_TRUE(first.canLeaveLaterRows());
            first.endAt(from);
            std::thread later([&] {
                if (from > height) return;
                PictureReading rest(file.string(), first, from);
                while (!rest.read(5)) {
                }
            });
            while (!first.read(3)) {
            }
            later.join();
            EXPECT_EQ(first.getRowsRead(), std::min(from, height));
            EXPECT_EQ(first.take().height, height);
            if (from > height) continue;
            EXPECT_TRUE(drawnFrom(first.takeWords()) == whole);
        }
    }
    const fs::path png = scratchFolder() / "rgb.png", jpeg = scratchFolder() / "colours halved both ways.jpg";
    writePng(png, PngKind{"", PNG_COLOR_TYPE_RGB, 8});
    EXPECT_FALSE(PictureReading(png.string(), PixelRoom(), true).canLeaveLaterRows());
    PictureReading asPixels(jpeg.string(), PixelRoom(), false);
    EXPECT_FALSE(asPixels.canLeaveLaterRows());
    EXPECT_THROW(PictureReading(jpeg.string(), asPixels, 16), std::runtime_error);
    PictureReading other((scratchFolder() / "grey.jpg").string(), PixelRoom(), true);
    EXPECT_THROW(PictureReading(jpeg.string(), other, 16), std::runtime_error);
}

// The guard of the client's own decoders: every picture of the art, as the picture library decoded it.
TEST(PictureDecoding, EveryPictureOfTheArtDecodesToThePixelsThatThePictureLibraryGave) {
    const fs::path art = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "art";
    size_t pictures = 0, opaque = 0;
    for (const auto& entry : fs::recursive_directory_iterator(art)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".png" && file.extension() != ".jpg") continue;
        ++pictures;
        const Image image = Image::load(file);
        if (image.bytes != decodedBySdl(file)) ADD_FAILURE() << file;
        // And an opaque one read straight into a canvas's words, as converted from those pixels.
        PictureReading reading(file.string(), {}, true);
        reading.read(image.height);
        const SoftwarePicture words = reading.takeWords();
        if (words.empty()) continue;
        ++opaque;
        if (drawnFrom(words) != drawnFrom(SoftwarePicture(image))) ADD_FAILURE() << file << " in words";
    }
    EXPECT_GT(pictures, 1000);
    EXPECT_GT(opaque, 10);
}

}  // namespace
