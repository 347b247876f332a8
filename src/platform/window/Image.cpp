#include "platform/window/Image.h"
#include "platform/window/ImageInto.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>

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

int64_t readBigEndian(std::istream& in, int byteCount) {
    int64_t value = 0;
    while (byteCount-- > 0) value = value << 8 | (in.get() & 0xFF);
    return value;
}

std::optional<Dimensions> readPngSize(std::istream& in) {
    constexpr std::string_view START{"\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16};
    std::array<char, START.size()> start{};
    in.read(start.data(), start.size());
    if (std::string_view(start.data(), start.size()) != START) return {};
    const auto width = readBigEndian(in, 4);
    return Dimensions{width, readBigEndian(in, 4)};
}

std::optional<Dimensions> readJpegSize(std::istream& in) {
    if (readBigEndian(in, 2) != 0xFFD8) return {};
    while (in.get() == 0xFF) {
        while (in.peek() == 0xFF) in.get();
        const int marker = in.get();
        const auto length = readBigEndian(in, 2);
        const bool startsFrame = (marker & 0xF0) == 0xC0 && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startsFrame) {
            in.ignore(1);
            const auto height = readBigEndian(in, 2);
            return Dimensions{readBigEndian(in, 2), height};
        }
        if (length < 2) break;
        in.ignore(length - 2);
    }
    return {};
}

[[noreturn]] void failToRead(const std::string& file, std::string_view reason) {
    throw std::runtime_error(fmt::format("cannot read the picture {}: {}", file, reason));
}

}  // namespace

Image::Image(int width, int height) : width(width), height(height), bytes(size_t{4} * width * height) {}

std::pair<int, int> Image::readSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) failToRead(file, "it cannot be opened");
    const auto size = in.peek() == 0xFF ? readJpegSize(in) : readPngSize(in);
    if (!size || !in) failToRead(file, "it is no PNG or JPEG");
    const auto [width, height] = *size;
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) failToRead(file, "its size is absurd");
    return {static_cast<int>(width), static_cast<int>(height)};
}

Image Image::load(const std::string& file) {
    return loadImageInto(file, {});
}

Image loadImageInto(const std::string& file, const PixelRoom& room) {
    const auto [width, height] = Image::readSize(file);  // refuses an absurd size before the decoder allocates for it
    // The decoders' lazy set-up is not safe on two threads at once; a static's is.
    [[maybe_unused]] static const int decoders = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const sdl::Surface decoded(IMG_Load(file.c_str()));
    if (!decoded) failToRead(file, SDL_GetError());
    return sdl::toImage(*decoded, room ? room(size_t{4} * width * height) : std::vector<uint8_t>{});
}

void endDecodingThread() {
    SDL_TLSCleanup();  // SDL keeps a thread's error text until it is told that the thread ends
}

std::vector<LoadedImage> loadImagesTogether(const std::vector<std::string>& files, size_t threads) {
    std::vector<LoadedImage> loaded(files.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < files.size(); i = next++) {
            try {
                loaded[i].image = Image::load(files[i]);
            } catch (...) {
                loaded[i].failure = std::current_exception();
            }
        }
    };
    std::vector<std::jthread> helpers;
    for (size_t i = 1; i < std::min(files.size(), threads); ++i) {
        helpers.emplace_back([&work] {
            work();
            endDecodingThread();
        });
    }
    work();
    helpers.clear();
    return loaded;
}

void Image::savePng(const std::string& file) const {
    const sdl::Surface view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bytes.data()), width, height, 32,
                                                               width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!view || IMG_SavePNG(view.get(), file.c_str()) != 0) sdl::fail("cannot write " + file);
}

Color Image::colorAt(int x, int y) const {
    const uint8_t* pixel = at(x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}
