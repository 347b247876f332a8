#include "platform/window/Canvas.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/window/Sdl.h"
#include "platform/window/Slots.h"
#include "platform/window/Spans.h"

namespace {

constexpr int PASTE_STRIP_BYTES = 128 * 1024;

}  // namespace

CanvasTexture::CanvasTexture(std::shared_ptr<SDL_Renderer> renderer, SDL_Texture* texture, int width, int height,
                             std::shared_ptr<CanvasLink> link)
    : renderer_(std::move(renderer)), texture_(texture), width_(width), height_(height), link_(std::move(link)) {
    if (!texture) sdl::fail("cannot create a texture");
}

namespace {

/// What the rows of a texture in software hold: kept after its pixels, `rows` rows of `width` pixels of `pixelBytes`
/// each.
spans::Coverage coverageOf(void* pixels, int width, int rows, size_t pixelBytes = 4) {
    return {static_cast<uint8_t*>(pixels) + pixelBytes * width * rows, spans::Coverage::strideFor(width)};
}

}  // namespace

spans::Coverage CanvasTexture::coverage() const {
    return coverageOf(pixels_.get(), width_, rows_, alphas_ ? 1 : 4);
}

spans::Pixels CanvasTexture::pixels() const {
    if (!alphas_) return {pixels_.get(), width_, height_, width_};
    auto* const alphas = reinterpret_cast<uint8_t*>(pixels_.get());
    return {.width = width_, .height = height_, .stride = width_, .alphas = alphas};
}

size_t CanvasTexture::rowBytes() const {
    return (alphas_ ? size_t{1} : size_t{4}) * width_;
}

namespace {

constexpr uintptr_t LARGE_PAGE = 2 << 20;

/// A large picture is drawn from a few rows of its every column: in memory pages of 2 MiB rather than 4 KiB, its rows
/// cost far fewer of the processor's look-ups of where a page lies, and its pixels are faulted in and filled by the
/// system in one go a large page rather than 512 times (about 0.1 ms against 1 ms for a 1280 x 720 backdrop). Only the
/// whole large pages within it are asked for; the system may refuse.
void askForLargePages(void* start, size_t bytes) {
    if (bytes < LARGE_PAGE) return;
    const uintptr_t from = (reinterpret_cast<uintptr_t>(start) + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(LARGE_PAGE - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace

void FreeWords::operator()(uint32_t* words) const {
    std::free(words);
}

namespace {

/// The pixels of a picture in software with room for `rows` rows, of `pixelBytes` each, then what those rows' blocks
/// hold; until it is pasted over, any block of its first `height` rows may show. The rows beyond are memory that
/// nothing has touched, so the system gives it pages only once they are written. Words of a large page or more begin on
/// one, so that all their whole large pages are had as such; a picture that has no rows beyond and whose last large
/// page it would fill three quarters or more takes that page whole, a quarter of one spare at most.
SoftwareWords softwareWords(int width, int height, int rows, size_t pixelBytes = 4) {
    const size_t pixels = pixelBytes * width * rows;
    const size_t blocks = static_cast<size_t>(spans::Coverage::strideFor(width)) * rows;
    const size_t bytes = (pixels + blocks + 3) / 4 * sizeof(uint32_t);
    const size_t shown = pixelBytes * width * height;
    const bool large = shown >= LARGE_PAGE;
    size_t room = bytes;
    if (const size_t last = bytes % LARGE_PAGE; large && rows == height && last >= LARGE_PAGE / 4 * 3)
        room += LARGE_PAGE - last;
    void* made = nullptr;
    if (::posix_memalign(&made, large ? LARGE_PAGE : alignof(std::max_align_t), room) != 0) throw std::bad_alloc();
    SoftwareWords words(static_cast<uint32_t*>(made));
    askForLargePages(made, rows == height ? room : shown);
    const spans::Coverage coverage = coverageOf(words.get(), width, rows, pixelBytes);
    std::fill_n(coverage.blocks, static_cast<size_t>(coverage.stride) * height, spans::Coverage::MIXED);
    return words;
}

/// Writes `part` at (x, y) of the picture, as far as it lies within it, its colours multiplied by their alpha, and
/// works out again what the blocks that it covers hold.
void convertInto(const spans::Pixels& into, const spans::Coverage& coverage, const Image& part, int x, int y) {
    const PixelRect inside = intersection({x, y, part.width, part.height}, {0, 0, into.width, into.height});
    for (int row = inside.y; row < inside.y + inside.height; ++row) {
        const uint8_t* in = part.at(inside.x - x, row - y);
        spans::premultiplyRow(into.row(row) + inside.x, in, inside.width);
    }
    coverage.update(into, inside);
}

}  // namespace

SoftwarePicture::SoftwarePicture(const Image& image) {
    if (image.empty()) return;
    width_ = image.width;
    height_ = image.height;
    words_ = softwareWords(width_, height_, height_);
    convertInto({words_.get(), width_, height_, width_}, coverageOf(words_.get(), width_, height_), image, 0, 0);
}

SoftwarePicture::SoftwarePicture(int width, int height)
    : words_(softwareWords(width, height, height)), width_(width), height_(height) {}

void SoftwarePicture::convertRows(const Image& image, int first, int count) {
    const int rows = std::min(count, height_ - first);
    if (rows <= 0 || image.width != width_ || image.height != height_) return;
    const spans::Pixels into{words_.get(), width_, height_, width_};
    const spans::Coverage coverage = coverageOf(words_.get(), width_, height_);
    for (int row = first; row < first + rows; ++row) spans::premultiplyRow(into.row(row), image.at(0, row), width_);
    coverage.update(into, {0, first, width_, rows});
}

spans::Coverage SoftwarePicture::coverage() const {
    return coverageOf(words_.get(), width_, height_);
}

void SoftwarePicture::rowsWritten(int first, int count) {
    const int rows = std::min(count, height_ - first);
    if (rows <= 0) return;
    coverage().update({words_.get(), width_, height_, width_}, {0, first, width_, rows});
}

CanvasTexture::CanvasTexture(int width, int height, std::shared_ptr<CanvasLink> link, int rows, bool alphasAlone)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      rows_(std::max(rows, height_)),
      alphas_(alphasAlone),
      link_(std::move(link)) {
    pixels_ = softwareWords(width_, height_, rows_, alphas_ ? 1 : 4);
}

CanvasTexture::CanvasTexture(std::unique_ptr<spans::Slots> slots, std::shared_ptr<CanvasLink> link)
    : slots_(std::move(slots)),
      width_(slots_->getWidth()),
      height_(slots_->getHeight()),
      rows_(height_),
      link_(std::move(link)) {}

CanvasTexture::CanvasTexture(SoftwarePicture picture, std::shared_ptr<CanvasLink> link)
    : pixels_(std::move(picture.words_)),
      width_(picture.width_),
      height_(picture.height_),
      rows_(height_),
      link_(std::move(link)) {
    if (!pixels_) throw std::invalid_argument("an empty picture cannot be drawn");
    countPicture();
}

CanvasTexture::~CanvasTexture() {
    settle();
    if (texture_) SDL_DestroyTexture(texture_);
}

void CanvasTexture::settle() const {
    if (link_ && link_->canvas) link_->canvas->finishDrawing();
}

uint64_t CanvasTexture::nextNumber() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

void CanvasTexture::countPicture() {
    ++pictures_.changes;
    if (link_) ++link_->pastes;
}

void CanvasTexture::forget(const PixelRect& area) {
    if (!slots_) return;
    settle();
    countPicture();
    slots_->forget(area);
}

size_t CanvasTexture::getHeldBytes() const {
    return slots_ ? slots_->getHeldBytes() : rowBytes() * height_;
}

void CanvasTexture::paste(const AlphaImage& part, int x, int y) {
    if (part.empty()) return;
    if (!alphas_) return paste(part.widened(), x, y);
    settle();
    countPicture();
    const spans::Pixels into = pixels();
    const PixelRect inside = intersection({x, y, part.width, part.height}, {0, 0, into.width, into.height});
    for (int row = inside.y; row < inside.y + inside.height; ++row)
        std::copy_n(part.at(inside.x - x, row - y), inside.width, into.alphaAt(inside.x, row));
    coverage().update(into, inside);
}

void CanvasTexture::paste(const Image& part, int x, int y) {
    if (part.empty()) return;
    // Its words would overrun the bytes of alphas.
    if (alphas_) throw std::logic_error("a texture of alphas alone takes only alphas");
    settle();
    countPicture();
    if (slots_) return slots_->paste(part, x, y);
    if (!texture_) return convertInto(pixels(), coverage(), part, x, y);
    // In strips, through a buffer that stays in the cache rather than through a fresh copy of a large picture.
    const int pitch = part.width * 4;
    const int stripRows = std::clamp(PASTE_STRIP_BYTES / pitch, 1, part.height);
    std::vector<uint8_t> strip(static_cast<size_t>(pitch) * stripRows);
    for (int top = 0; top < part.height; top += stripRows) {
        const int rows = std::min(stripRows, part.height - top);
        SDL_ConvertPixels(part.width, rows, SDL_PIXELFORMAT_RGBA32, part.at(0, top), pitch, sdl::TEXTURE_FORMAT,
                          strip.data(), pitch);
        const SDL_Rect region{x, y + top, part.width, rows};
        SDL_UpdateTexture(texture_, &region, strip.data(), pitch);
    }
}

bool CanvasTexture::resizeInPlace(int width, int height) {
    if (!pixels_ || width != width_ || height < 1 || height > rows_) return false;
    settle();
    const spans::Coverage blocks = coverage();
    const size_t rowBytes = this->rowBytes();
    if (height > height_) {
        std::fill(blocks.row(height_), blocks.row(height), spans::Coverage::MIXED);
        askForLargePages(pixels_.get(), rowBytes * height);
    } else {
        // The rows taken off go back to the system, as a smaller copy would give them; they read as zeros after.
        const auto pageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<uintptr_t>(pixels_.get());
        const uintptr_t from = (start + rowBytes * height + pageSize - 1) & ~(pageSize - 1);
        const uintptr_t to = (start + rowBytes * height_) & ~(pageSize - 1);
        if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    }
    height_ = height;
    // What was drawn from it is sampled by its size, so whatever was kept of it is taken as changed.
    countPicture();
    return true;
}
