#include "engine/GreyParts.h"

#include <algorithm>

#include "base/Failure.h"
#include "base/Inbox.h"
#include "engine/Texture.h"
#include "engine/files/BackgroundDecoder.h"
#include "engine/render/Filters.h"

namespace {

/// Of each region, the pixels round it that smoothing reads, as a grey copy in parts pastes them.
constexpr int RING = 1;
/// The small picture's rows are this wide at least: the widest button of the shared atlas is 160.
constexpr int LEAST_WIDTH = 512;

}  // namespace

GreyParts::GreyParts(int width, int height, const std::vector<PixelRect>& regions, Copy copy)
    : sourceWidth_(width), sourceHeight_(height), copy_(copy) {
    const PixelRect whole{0, 0, width, height};
    for (const PixelRect& region : regions) {
        const bool known = std::ranges::any_of(parts_, [&](const Part& part) { return part.region == region; });
        if (!isEmpty(region) && intersection(region, whole) == region && !known) parts_.push_back({region, 0, 0});
    }
    // In rows, the tallest first, so that each row wastes little under its tallest part.
    std::ranges::stable_sort(parts_, std::greater{}, [](const Part& part) { return part.region.height; });
    int widest = LEAST_WIDTH;
    for (const Part& part : parts_) widest = std::max(widest, part.region.width + 2 * RING);
    int x = 0, y = 0, rowHeight = 0;
    for (Part& part : parts_) {
        const int across = part.region.width + 2 * RING, down = part.region.height + 2 * RING;
        if (x + across > widest) {
            y += rowHeight;
            x = rowHeight = 0;
        }
        part.x = x + RING;
        part.y = y + RING;
        x += across;
        rowHeight = std::max(rowHeight, down);
        width_ = std::max(width_, x);
    }
    height_ = y + rowHeight;
}

GreyParts::~GreyParts() {
    // Its answer never meets parts that have gone.
    BackgroundDecoder::cancel(job_);
    if (texture_) ++changes_;
    // The frames that waited for it draw again, from the whole grey copy then. Not from here: this may be the middle
    // of a frame's drawing.
    if (!Inbox::existing()) return;
    for (auto& waiter : std::exchange(waiting_, {})) Inbox::post(std::move(waiter));
}

Image GreyParts::make(const Image& whole) const {
    return make(whole, {sourceWidth_, sourceHeight_, width_, height_, copy_}, parts_);
}

Image GreyParts::make(const Image& whole, Sizes sizes, const std::vector<Part>& parts) {
    if (whole.width != sizes.sourceWidth || whole.height != sizes.sourceHeight) return {};
    Image made(sizes.width, sizes.height);
    const auto clamped = [](int value, int size) { return std::clamp(value, 0, size - 1); };
    for (const Part& part : parts) {
        const PixelRect& region = part.region;
        for (int row = -RING; row < region.height + RING; ++row) {
            const int fromRow = clamped(region.y + row, whole.height);
            uint8_t* to = made.at(part.x - RING, part.y + row);
            for (int column = -RING; column < region.width + RING; ++column, to += 4) {
                std::copy_n(whole.at(clamped(region.x + column, whole.width), fromRow), 4, to);
            }
        }
    }
    return sizes.copy == Copy::Grey ? greyed(std::move(made)) : made;
}

void GreyParts::supply(Image parts) {
    BackgroundDecoder::cancel(std::exchange(job_, nullptr));
    if (parts.width != width_ || parts.height != height_ || parts.empty()) return;
    texture_ = std::make_shared<Texture>(std::move(parts));
    uploadTaken_ = false;
    ++changes_;
}

std::function<Image(const Image&)> GreyParts::maker() const {
    // What the thread reads is its own: these parts may go before it is done.
    const Sizes sizes{sourceWidth_, sourceHeight_, width_, height_, copy_};
    return [sizes, parts = parts_](const Image& whole) { return make(whole, sizes, parts); };
}

void GreyParts::decodeInBackground(const std::string& file, std::function<void()> done) {
    if (texture_ || isDecoding() || parts_.empty()) {
        if (done) done();
        return;
    }
    const BackgroundDecoder::Request request{.plain = false, .making = maker()};
    job_ = BackgroundDecoder::getInstance().decode(
        file, request, [this, done = std::move(done)](DecodedPicture picture, const std::string& error) {
            job_.reset();
            if (!error.empty()) {
                Failures::report(Failure::Kind::DamagedFile, error);
            } else {
                supply(std::move(picture.made));
            }
            if (done) done();
            for (auto& waiter : std::exchange(waiting_, {})) waiter();
        });
}

void GreyParts::hurry(std::function<void()> done) {
    if (!isDecoding()) {
        if (done) done();
        return;
    }
    if (done) waiting_.push_back(std::move(done));
    if (job_) BackgroundDecoder::getInstance().hurry(job_);
}

void GreyParts::comeAlong(std::function<void()> done) {
    along_ = std::move(done);
}

void GreyParts::madeAlong(Image parts) {
    const std::function<void()> done = std::exchange(along_, std::nullopt).value_or(nullptr);
    if (!parts.empty()) supply(std::move(parts));
    if (done) done();
    for (auto& waiter : std::exchange(waiting_, {})) waiter();
}

void GreyParts::decodeOnItsOwn(const std::string& file) {
    decodeInBackground(file, std::exchange(along_, std::nullopt).value_or(nullptr));
}

bool GreyParts::holds(const PixelRect& region) const {
    return std::ranges::any_of(parts_,
                               [&region](const Part& part) { return intersection(part.region, region) == region; });
}

std::optional<GreyParts::Place> GreyParts::find(const PixelRect& region) const {
    if (!texture_) return std::nullopt;
    for (const Part& part : parts_) {
        if (intersection(part.region, region) != region) continue;
        return Place{texture_.get(),
                     Vec2(static_cast<float>(part.x - part.region.x), static_cast<float>(part.y - part.region.y))};
    }
    return std::nullopt;
}

Texture* GreyParts::takeForUpload() {
    if (!texture_ || std::exchange(uploadTaken_, true)) return nullptr;
    return texture_.get();
}
