/*
 * Reads the size of a PNG or JPEG from its header, decodes pictures whole, by rows or several at
 * once, and writes pixels out as PNG. Every load ends in a `PictureReading`: it opens the file,
 * picks a decoder by the first byte, and passes its calls on to that decoder, which holds the
 * picture until it is taken. A file that cannot be read ends in `failToRead`, whose exception goes
 * to the caller, except in `loadImagesTogether`, which keeps it beside the file's place in the
 * result.
 */
#include "platform/window/Image.h"
#include "platform/window/ImageInto.h"

#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/window/PictureDecoders.h"
#include "platform/window/Sdl.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

#ifdef __GLIBC__
/// Pictures are decoded in the background and freed once they are on the canvas. Left to itself, the allocator
/// raises the size that it maps apart to that of the first picture freed, and from then on keeps freed pictures in its
/// pools, tens of megabytes in a crowd. Pictures of a quarter megabyte or more are mapped apart and given back.
const bool PICTURES_GIVEN_BACK = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
#endif

using Dimensions = std::pair<int64_t, int64_t>;

// One byte tells the two formats apart, since a PNG begins with 0x89.
constexpr int JPEG_START = 0xFF;

// The bytes 00 00 01 2C give 300. Past the end of the file `get` answers -1, which the mask turns
// into 0xFF, so the value alone does not show a short file: the caller has to check the stream.
int64_t readBigEndian(std::istream& in, int byteCount) {
    int64_t value = 0;
    while (byteCount-- > 0) value = value << 8 | (in.get() & 0xFF);
    return value;
}

std::optional<Dimensions> readPngSize(std::istream& in) {
    // The length is given because the text holds zero bytes, at which it would otherwise end.
    constexpr std::string_view START{"\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16};
    std::array<char, START.size()> start{};
    in.read(start.data(), start.size());
    if (std::string_view(start.data(), start.size()) != START) return {};
    const auto width = readBigEndian(in, 4);
    return Dimensions{width, readBigEndian(in, 4)};
}

// Walks from segment to segment until it meets a frame header, the one that holds the size.
std::optional<Dimensions> readJpegSize(std::istream& in) {
    if (readBigEndian(in, 2) != 0xFFD8) return {};
    while (in.get() == 0xFF) {
        while (in.peek() == 0xFF) in.get();
        const int marker = in.get();
        const auto length = readBigEndian(in, 2);
        // Frame headers are C0 to CF, but C4, C8 and CC in that range are no frames, and their
        // bytes would be misread as a size.
        const bool startsFrame = (marker & 0xF0) == 0xC0 && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startsFrame) {
            // The sample precision, one byte before the height, which a JPEG gives ahead of the
            // width.
            in.ignore(1);
            const auto height = readBigEndian(in, 2);
            return Dimensions{readBigEndian(in, 2), height};
        }
        // The length counts its own two bytes, so a segment of 16 has 14 left to pass over, and
        // one below 2 is damaged.
        if (length < 2) break;
        in.ignore(length - 2);
    }
    return {};
}

}  // namespace

void pictureDecoders::failToRead(const std::string& name, std::string_view reason) {
    throw std::runtime_error(fmt::format("cannot read the picture {}: {}", name, reason));
}

// Takes wide integers so that a header's four-byte value, up to 4294967295, is compared before it
// is narrowed to int.
void pictureDecoders::checkSize(const std::string& name, long long width, long long height) {
    if (width < 1 || height < 1 || width > Image::MAX_SIDE || height > Image::MAX_SIDE) {
        failToRead(name, "its size is absurd");
    }
}

// The picture has its size at once but no bytes: the decoder appends rows, and with the room
// reserved here the buffer does not move as it grows.
Image pictureDecoders::roomFor(int width, int height, const PixelRoom& room) {
    Image image;
    image.width = width;
    image.height = height;
    const size_t bytes = size_t{4} * width * height;
    if (room) image.bytes = room(bytes);
    image.bytes.clear();
    image.bytes.reserve(bytes);
    return image;
}

Image::Image(int width, int height) : width(width), height(height), bytes(size_t{4} * width * height, 0) {}

std::pair<int, int> Image::readSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) pictureDecoders::failToRead(file, "it cannot be opened");
    const auto size = in.peek() == JPEG_START ? readJpegSize(in) : readPngSize(in);
    // The stream is checked too, for a header cut off within the size still yields numbers.
    if (!size || !in) pictureDecoders::failToRead(file, "it is no PNG or JPEG");
    const auto [width, height] = *size;
    pictureDecoders::checkSize(file, width, height);
    return {static_cast<int>(width), static_cast<int>(height)};
}

Image Image::load(const std::string& file) {
    return loadImageInto(file, {});
}

Image loadImageInto(const std::string& file, const PixelRoom& room) {
    PictureReading reading(file, room);
    reading.read(std::numeric_limits<int>::max());
    return reading.take();
}

PictureReading::PictureReading(const std::string& file, const PixelRoom& room) : PictureReading(file, room, false) {}

PictureReading::PictureReading(const std::string& file, const PixelRoom& room, bool opaqueIntoWords)
    : stream_(std::fopen(file.c_str(), "rbe"), &std::fclose) {
    if (!stream_) pictureDecoders::failToRead(file, "it cannot be opened");
    // Put back rather than sought back to, so that a file that cannot be sought in (a pipe) reads whole.
    const int first = std::ungetc(std::fgetc(stream_.get()), stream_.get());
    // An empty file gives EOF here, and so goes to the PNG decoder.
    rows_ = first == JPEG_START ? pictureDecoders::jpeg(stream_.get(), file, room, opaqueIntoWords)
                                : pictureDecoders::png(stream_.get(), file, room, opaqueIntoWords);
}

PictureReading::PictureReading(const std::string& file, PictureReading& firstRows, int from)
    : stream_(std::fopen(file.c_str(), "rbe"), &std::fclose) {
    if (!stream_) pictureDecoders::failToRead(file, "it cannot be opened");
    // Checked before the words are asked for, as both decodings write into the same ones.
    if (!firstRows.canLeaveLaterRows()) pictureDecoders::failToRead(file, "its rows are read in one part");
    rows_ = pictureDecoders::jpegLaterRows(stream_.get(), file, firstRows.rows_->getWords(), from);
}

// Defined here, where `Rows` is a complete type. The decoder goes before the stream it reads from,
// being declared after it.
PictureReading::~PictureReading() = default;

bool PictureReading::read(int rows) {
    return rows_->read(rows);
}

int PictureReading::getRowsRead() const {
    return rows_->getRowsRead();
}

int PictureReading::getWidth() const {
    return rows_->getImage().width;
}

int PictureReading::getHeight() const {
    return rows_->getImage().height;
}

bool PictureReading::canLeaveLaterRows() const {
    return rows_->canLeaveLaterRows();
}

void PictureReading::endAt(int row) {
    rows_->endAt(row);
}

Image PictureReading::take() {
    return std::move(rows_->getImage());
}

SoftwarePicture PictureReading::takeWords() {
    return std::move(rows_->getWords());
}

void endDecodingThread() {
    SDL_TLSCleanup();  // SDL keeps the error text of a call made on a thread until it is told that the thread ends
}

std::vector<LoadedImage> loadImagesTogether(const std::vector<std::string>& files, size_t threads) {
    std::vector<LoadedImage> loaded(files.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // The counter hands out each index once, so no two threads write the same element and the
        // results keep the order of the files.
        for (size_t i = next++; i < files.size(); i = next++) {
            try {
                loaded[i].image = Image::load(files[i]);
            } catch (...) {
                // An exception that left a helper's function would end the program.
                loaded[i].failure = std::current_exception();
            }
        }
    };
    std::vector<std::jthread> helpers;
    // Counts from 1 because the calling thread works too: 5 files on 3 threads start 2 helpers,
    // and a limit of 0 or 1 starts none.
    for (size_t i = 1; i < std::min(files.size(), threads); ++i) {
        helpers.emplace_back([&work] {
            work();
            endDecodingThread();
        });
    }
    work();
    // Joins the helpers, which may still be writing into `loaded`, before it is returned.
    helpers.clear();
    return loaded;
}

void Image::savePng(const std::string& file) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.c_str(), 0, bytes.data(), 0, nullptr)) {
        throw std::runtime_error(fmt::format("cannot write {}: {}", file, image.message));
    }
}

AlphaImage::AlphaImage(int width, int height)
    : width(width), height(height), bytes(static_cast<size_t>(width) * height, 0) {}

Image AlphaImage::widened() const {
    Image image(width, height);
    for (size_t i = 0; i < bytes.size(); ++i) {
        uint8_t* const pixel = &image.bytes[4 * i];
        std::fill_n(pixel, 3, 255);
        pixel[3] = bytes[i];
    }
    return image;
}

Color Image::colorAt(int x, int y) const {
    const uint8_t* pixel = at(x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}
