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

GreyParts::GreyParts(int width, int height, const std::vector<PixelRect>& regions, Copy copy,
                     const std::vector<PixelRect>& later)
    : sizes_{.sourceWidth = width, .sourceHeight = height, .width = {}, .height = {}, .copy = copy} {
    const PixelRect whole{0, 0, width, height};
    for (const Sheet sheet : {FIRST, LATER}) {
        for (const PixelRect& region : sheet == FIRST ? regions : later) {
            const bool known = std::ranges::any_of(parts_, [&](const Part& part) { return part.region == region; });
            if (!isEmpty(region) && intersection(region, whole) == region && !known)
                parts_.push_back({region, sheet, 0, 0});
        }
        layOut(sheet);
    }
}

void GreyParts::layOut(Sheet sheet) {
    std::vector<Part*> parts;
    for (Part& part : parts_) {
        if (part.sheet == sheet) parts.push_back(&part);
    }
    if (parts.empty()) return;
    // In rows, the tallest first, so that each row wastes little under its tallest part.
    std::ranges::stable_sort(parts, std::greater{}, [](const Part* part) { return part->region.height; });
    int widest = LEAST_WIDTH;
    for (const Part* part : parts) widest = std::max(widest, part->region.width + 2 * RING);
    int x = 0, y = 0, rowHeight = 0, width = 0;
    for (Part* part : parts) {
        const int across = part->region.width + 2 * RING, down = part->region.height + 2 * RING;
        if (x + across > widest) {
            y += rowHeight;
            x = rowHeight = 0;
        }
        part->x = x + RING;
        part->y = y + RING;
        x += across;
        rowHeight = std::max(rowHeight, down);
        width = std::max(width, x);
    }
    sizes_.width[sheet] = width;
    sizes_.height[sheet] = y + rowHeight;
}

GreyParts::~GreyParts() {
    // Its answer never meets parts that have gone.
    BackgroundDecoder::cancel(job_);
    if (std::ranges::any_of(textures_, [](const auto& texture) { return texture != nullptr; })) ++changes_;
    // The frames that waited for it draw again, from the whole grey copy then. Not from here: this may be the middle
    // of a frame's drawing.
    if (!Inbox::existing()) return;
    for (auto& waiter : std::exchange(waiting_, {})) Inbox::post(std::move(waiter));
}

bool GreyParts::isIn() const {
    return textures_[FIRST] && (!hasLater() || textures_[LATER]);
}

size_t GreyParts::getByteCount() const {
    size_t bytes = 0;
    for (const Sheet sheet : {FIRST, LATER}) bytes += size_t{4} * sizes_.width[sheet] * sizes_.height[sheet];
    return bytes;
}

Image GreyParts::make(const Image& whole) const {
    return make(whole, sizes_, parts_, hasLater() ? LATER : FIRST);
}

Image GreyParts::make(const Image& whole, const Sizes& sizes, const std::vector<Part>& parts, Sheet sheet) {
    if (whole.width != sizes.sourceWidth || whole.height != sizes.sourceHeight) return {};
    Image made(sizes.width[sheet], sizes.height[sheet]);
    const auto clamped = [](int value, int size) { return std::clamp(value, 0, size - 1); };
    // A region lies within the picture: its own pixels are copied a row at a time, and only the ring's columns, which
    // may lie beyond the picture's edge, a pixel at a time.
    for (const Part& part : parts) {
        if (part.sheet != sheet) continue;
        const PixelRect& region = part.region;
        for (int row = -RING; row < region.height + RING; ++row) {
            const int fromRow = clamped(region.y + row, whole.height);
            uint8_t* to = made.at(part.x - RING, part.y + row);
            for (int column = -RING; column < 0; ++column, to += 4) {
                std::copy_n(whole.at(clamped(region.x + column, whole.width), fromRow), 4, to);
            }
            to = std::copy_n(whole.at(region.x, fromRow), size_t{4} * region.width, to);
            for (int column = region.width; column < region.width + RING; ++column, to += 4) {
                std::copy_n(whole.at(clamped(region.x + column, whole.width), fromRow), 4, to);
            }
        }
    }
    return sizes.copy == Copy::Grey ? greyed(std::move(made)) : made;
}

void GreyParts::supply(Image parts) {
    BackgroundDecoder::cancel(std::exchange(job_, nullptr));
    supply(hasLater() ? LATER : FIRST, std::move(parts));
}

void GreyParts::supply(Sheet sheet, Image parts) {
    if (textures_[sheet] || parts.width != sizes_.width[sheet] || parts.height != sizes_.height[sheet] || parts.empty())
        return;
    textures_[sheet] = std::make_shared<Texture>(std::move(parts));
    uploadTaken_[sheet] = false;
    ++changes_;
}

std::function<Image(const Image&)> GreyParts::maker() {
    // What the thread reads is its own: these parts may go before it is done.
    if (!hasLater())
        return [sizes = sizes_, parts = parts_](const Image& whole) { return make(whole, sizes, parts, FIRST); };
    // The first small picture goes to the frame loop ahead of the decoding's answer, which brings the later one.
    // The frames that wait for it look again at what they wait for.
    auto first = life_.guard([this](const std::shared_ptr<Image>& made) {
        if (textures_[FIRST] || made->empty()) return;
        supply(FIRST, std::move(*made));
        for (auto& waiter : std::exchange(waiting_, {})) waiter();
    });
    return [sizes = sizes_, parts = parts_, first, inbox = Inbox::sender()](const Image& whole) {
        auto made = std::make_shared<Image>(make(whole, sizes, parts, FIRST));
        inbox.post([first, made]() mutable { first(made); });
        return make(whole, sizes, parts, LATER);
    };
}

void GreyParts::decodeInBackground(const std::string& file, std::function<void()> done) {
    if (isIn() || isDecoding() || parts_.empty()) {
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
    for (const Part& part : parts_) {
        const std::shared_ptr<Texture>& texture = textures_[part.sheet];
        if (!texture || intersection(part.region, region) != region) continue;
        return Place{texture.get(),
                     Vec2(static_cast<float>(part.x - part.region.x), static_cast<float>(part.y - part.region.y))};
    }
    return std::nullopt;
}

Texture* GreyParts::takeForUpload() {
    for (const Sheet sheet : {FIRST, LATER}) {
        if (textures_[sheet] && !std::exchange(uploadTaken_[sheet], true)) return textures_[sheet].get();
    }
    return nullptr;
}
