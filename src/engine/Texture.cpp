#include "engine/Texture.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "base/Containers.h"
#include "base/Failure.h"
#include "base/Inbox.h"
#include "engine/GreyParts.h"
#include "engine/TexturePage.h"
#include "engine/files/BackgroundDecoder.h"
#include "engine/render/Filters.h"
#include "platform/window/Canvas.h"
#include "platform/window/Spans.h"

namespace {

/// Decoding is mostly inflating, which one thread does for one file: a few threads take the files in turn.
constexpr size_t DECODING_THREADS = 4;
/// Of a grey copy made in parts, the pixels pasted round each region, as a page pastes them: smoothing reads them.
constexpr int GREY_RING = 1;

std::atomic<uint64_t> decodedWhereDrawn{0};

uint64_t nextId() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace

struct Texture::Decoded {
    /// Decoded here or on a worker thread, for either kind of copy.
    Image pixels;
    /// Decoded and converted on a worker thread for a canvas in software, in place of `pixels`.
    SoftwarePicture converted;
    /// Decoded and greyed on a worker thread: as pixels, or converted for a canvas in software.
    Image grey;
    SoftwarePicture greyConverted;
    /// Taken by its page, and kept there for regions that may come later.
    Image forPage;
    /// The kinds that the next decoding on a worker thread makes, told by what will draw it.
    bool plainWanted = false;
    bool greyWanted = false;
    std::shared_ptr<DecodingJob> job;
    std::vector<std::function<void()>> waiting;
    /// The regions that frames have drawn grey, in the order first drawn.
    std::vector<PixelRect> greyRegions;
    /// Of a grey copy of those regions alone, each with the ring of pixels round it: how many of them it holds.
    bool greyInParts = false;
    size_t greyRegionsPasted = 0;
    /// The decoding on its way also makes the small grey copy of parts.
    bool greyPartsAlong = false;
};

Texture::Texture(std::string file, int width, int height)
    : file_(std::move(file)), width_(width), height_(height), id_(nextId()), decoded_(std::make_unique<Decoded>()) {}

Texture::Texture(Image pixels)
    : width_(pixels.width), height_(pixels.height), id_(nextId()), decoded_(std::make_unique<Decoded>()) {
    decoded_->pixels = std::move(pixels);
}

Texture::~Texture() {
    // Its small grey copy goes with it: not decoded on its own once its decoding here stops.
    greyParts_.reset();
    plainParts_.reset();
    stopDecodingInBackground();
    if (page_) page_->release(*this);
}

bool Texture::awaitsDecoding(bool grey) const {
    const Decoded& decoded = *decoded_;
    if (file_.empty() || damaged_ || !decoded.pixels.empty() || !decoded.forPage.empty()) return false;
    return grey ? decoded.grey.empty() && decoded.greyConverted.empty() : decoded.converted.empty();
}

bool Texture::isReady() const {
    return !awaitsDecoding() || plain_ || grey_ || (page_ && page_->holdsPasted(*this));
}

bool Texture::isDecodingInBackground() const {
    return decoded_->job != nullptr;
}

bool Texture::hasPixelsToUpload() const {
    const Decoded& decoded = *decoded_;
    return !file_.empty() && (!decoded.pixels.empty() || !decoded.converted.empty() || !decoded.grey.empty() ||
                              !decoded.greyConverted.empty());
}

void Texture::willBeDrawn(bool grey) {
    (grey ? decoded_->greyWanted : decoded_->plainWanted) = true;
}

void Texture::decodeInBackground(bool urgent, std::function<void()> done) {
    Decoded& decoded = *decoded_;
    // What a frame drew grey comes with the small grey copy on its way: the frame waits for that, hurried. So does
    // what it drew plain with the small plain copy.
    const bool greyInComingParts = urgent && !decoded.greyWanted && greyComesInParts();
    if (urgent && !decoded.plainWanted && !decoded.greyWanted && plainComesInParts()) {
        plainParts_->hurry(std::move(done));
        return;
    }
    if (!decoded.plainWanted && !decoded.greyWanted && !greyInComingParts) decoded.plainWanted = true;
    const bool plain = decoded.plainWanted && awaitsDecoding(false) && !plain_;
    const bool grey = decoded.greyWanted && awaitsDecoding(true) && !grey_;
    if (greyInComingParts) {
        if (decoded.job && greyParts_->isComingAlong()) BackgroundDecoder::getInstance().hurry(decoded.job);
        greyParts_->hurry(plain ? nullptr : std::move(done));
        if (!plain) return;
    }
    if (!plain && !grey) {
        if (done) done();
        return;
    }
    if (done) decoded.waiting.push_back(std::move(done));
    if (decoded.job) {
        // Told before a thread takes it, the job makes this kind too; else the answer finds it missing and asks again.
        if (plain) decoded.job->plain = true;
        if (grey) decoded.job->grey = true;
        if (urgent) BackgroundDecoder::getInstance().hurry(decoded.job);
        return;
    }
    startDecoding(urgent);
}

void Texture::decodeFirst() {
    BackgroundDecoder::putFirst(decoded_->job);
}

void Texture::startDecoding(bool urgent) {
    Decoded& decoded = *decoded_;
    const bool plain = decoded.plainWanted && awaitsDecoding(false) && !plain_;
    const bool grey = decoded.greyWanted && awaitsDecoding(true) && !grey_;
    // The job is cancelled before this texture goes, so its answer never meets a texture that has gone. A picture
    // that goes on a page is pasted there from its decoded pixels.
    decoded.greyPartsAlong = greyParts_ && greyParts_->isComingAlong();
    const BackgroundDecoder::Request request{.urgent = urgent,
                                             .mayConvert = !pool_ && !page_,
                                             .plain = plain,
                                             .grey = grey,
                                             .making = decoded.greyPartsAlong ? greyParts_->maker() : nullptr};
    decoded.job = BackgroundDecoder::getInstance().decode(
        file_, request, [this, urgent](DecodedPicture picture, const std::string& error) {
            Decoded& decoded = *decoded_;
            decoded.job.reset();
            if (std::exchange(decoded.greyPartsAlong, false) && greyParts_)
                greyParts_->madeAlong(std::move(picture.made));
            if (!error.empty()) {
                damage(error);
            } else {
                // What came in meanwhile, decoded in the frame, stays.
                const bool plainLacking = awaitsDecoding(false), greyLacking = awaitsDecoding(true);
                if (plainLacking && (!picture.pixels.empty() || !picture.converted.empty())) {
                    decoded.pixels = std::move(picture.pixels);
                    decoded.converted = std::move(picture.converted);
                    decoded.plainWanted = false;
                }
                if (greyLacking && (!picture.grey.empty() || !picture.greyConverted.empty())) {
                    decoded.grey = std::move(picture.grey);
                    decoded.greyConverted = std::move(picture.greyConverted);
                    decoded.greyWanted = false;
                }
                // A kind asked for once a thread had taken the job.
                if ((decoded.plainWanted && awaitsDecoding(false) && !plain_) ||
                    (decoded.greyWanted && awaitsDecoding(true) && !grey_)) {
                    return startDecoding(urgent);
                }
                // A kind still wanted here is served by the plain pixels, which are kept for it until it is uploaded.
            }
            if (!error.empty()) decoded.plainWanted = decoded.greyWanted = false;
            for (auto& waiter : std::exchange(decoded.waiting, {})) waiter();
        });
}

void Texture::convertAheadFor(const Canvas* window) {
    const bool software = window && window->drawsInSoftware();
    if (auto* decoder = BackgroundDecoder::existing()) {
        decoder->setConvertingForSoftware(software);
    } else if (software) {
        BackgroundDecoder::getInstance().setConvertingForSoftware(true);
    }
}

void Texture::stopDecodingInBackground() {
    Decoded& decoded = *decoded_;
    BackgroundDecoder::cancel(std::exchange(decoded.job, nullptr));
    // The small grey copy that it was to make comes from a decoding of its own now.
    if (std::exchange(decoded.greyPartsAlong, false) && greyParts_) greyParts_->decodeOnItsOwn(file_);
    // Not from here: this may be the middle of a frame's drawing, or of a texture's end.
    if (decoded.waiting.empty() || !Inbox::existing()) return;
    for (auto& waiter : std::exchange(decoded.waiting, {})) Inbox::post(std::move(waiter));
}

void Texture::allowSharing(PagePool pool, std::vector<PixelRect> regions, std::vector<PixelRect> later,
                           std::string group) {
    // One that a page refused and that has been drawn by itself stays so: moving it onto a page now would decode it
    // again, in the frame that first draws it from there.
    if (file_.empty() || page_ || pool_ || plain_) return;
    pool_ = pool;
    sharedRegions_ = std::move(regions);
    laterRegions_ = std::move(later);
    pageGroup_ = std::move(group);
    std::erase_if(laterRegions_, [&](const PixelRect& region) { return contains(sharedRegions_, region); });
}

void Texture::shareAlso(const std::vector<PixelRect>& regions) {
    std::vector<PixelRect> added;
    for (const PixelRect& region : regions) {
        const auto later = std::ranges::find(laterRegions_, region);
        if (later == laterRegions_.end()) continue;
        laterRegions_.erase(later);
        added.push_back(region);
    }
    if (added.empty()) return;
    sharedRegions_.insert(sharedRegions_.end(), added.begin(), added.end());
    if (page_) page_->takeAlso(*this, added);
}

size_t Texture::getKeptForPageBytes() const {
    return decoded_->forPage.empty() ? 0 : size_t{4} * decoded_->forPage.width * decoded_->forPage.height;
}

TexturePage* Texture::joinPage() {
    if (!page_ && pool_) {
        const PagePool pool = *pool_;
        pool_.reset();
        page_ = TexturePage::admit(*this, pool);
    }
    return page_.get();
}

TexturePage* Texture::getPage() {
    if (joinPage()) TexturePage::drawnFrom(*page_);
    return page_.get();
}

const Image& Texture::pixelsForPage() {
    Decoded& decoded = *decoded_;
    if (decoded.forPage.empty()) {
        decode();
        decoded.forPage = std::exchange(decoded.pixels, {});
    }
    return decoded.forPage;
}

void Texture::pastedOnPage() {
    if (laterRegions_.empty()) decoded_->forPage = {};
}

void Texture::decode() {
    if (decoded_->job) stopDecodingInBackground();
    try {
        if (decoded_->pixels.empty() && !damaged_) {
            decodedWhereDrawn.fetch_add(1, std::memory_order_relaxed);
            decoded_->pixels = Image::load(file_);
        }
    } catch (const std::runtime_error& error) {
        damage(error.what());
    }
}

void Texture::damage(const std::string& reason) {
    damaged_ = true;
    Failures::report(Failure::Kind::DamagedFile, reason);
}

void Texture::findUndecoded(const Canvas& canvas, bool grey, std::vector<Texture*>& found) {
    const bool copied = canvasId_ == canvas.getId() && (grey ? grey_ : plain_);
    if (copied || !awaitsDecoding(grey)) return;
    // Its small grey copy on its way holds what is drawn grey: the frame waits for that rather than have the whole grey
    // copy decoded, which takes as long on a thread and sixteen times the room.
    if (grey ? !greyComesInParts() : !plainComesInParts()) willBeDrawn(grey);
    found.push_back(this);
}

bool Texture::plainComesInParts() const {
    return plainParts_ && !plainParts_->isIn() && plainParts_->isDecoding() && !drawnPlainBeyondParts_;
}

void Texture::wantPlainParts(const std::vector<PixelRect>& regions, const std::vector<PixelRect>& later) {
    if (file_.empty() || damaged_ || plainParts_ || plain_) return;
    plainParts_ = std::make_unique<GreyParts>(width_, height_, regions, GreyParts::Copy::Plain, later);
    plainParts_->decodeInBackground(file_, nullptr);
}

std::optional<std::pair<Texture*, Vec2>> Texture::drawnPlain(const PixelRect& region) {
    if (!plainParts_ || plain_ || !awaitsDecoding(false)) return std::nullopt;
    if (const auto place = plainParts_->find(region)) return std::pair{place->texture, place->offset};
    if (!plainParts_->holds(region)) drawnPlainBeyondParts_ = true;
    return std::nullopt;
}

bool Texture::greyComesInParts() const {
    if (!greyParts_ || greyParts_->isIn() || !greyParts_->isDecoding()) return false;
    const std::vector<PixelRect>& drawn = decoded_->greyRegions;
    return !drawn.empty() &&
           std::ranges::all_of(drawn, [this](const PixelRect& region) { return greyParts_->holds(region); });
}

uint64_t Texture::getDecodedWhereDrawn() {
    return decodedWhereDrawn.load(std::memory_order_relaxed);
}

void Texture::decodeTogether(const std::vector<Texture*>& textures) {
    if (textures.size() < 2) return;  // the upload decodes a single one as well
    std::vector<std::string> files;
    for (const Texture* texture : textures) files.push_back(texture->file_);
    std::vector<LoadedImage> loaded = loadImagesTogether(files, DECODING_THREADS);
    for (size_t i = 0; i < textures.size(); ++i) {
        textures[i]->stopDecodingInBackground();
        try {
            if (loaded[i].failure) std::rethrow_exception(loaded[i].failure);
            textures[i]->decoded_->pixels = std::move(loaded[i].image);
        } catch (const std::runtime_error& error) {
            textures[i]->damage(error.what());
        }
    }
}

void Texture::supply(Image pixels) {
    stopDecodingInBackground();
    if (plain_) return;
    decoded_->pixels = std::move(pixels);
    decoded_->converted = {};
}

void Texture::paste(const Image& part, int x, int y) {
    // Other pixels are another picture to all that compares pictures by their texture's id: the quads that show it,
    // and the pictures that keep them, differ from the frame before, so their squares are drawn again.
    id_ = nextId();
    Image& pixels = decoded_->pixels;
    for (int row = 0; row < part.height; ++row) std::copy_n(part.at(0, row), part.width * 4, pixels.at(x, y + row));
    if (plain_) plain_->paste(part, x, y);
    letGoOfGreyCopy();
}

void Texture::drawnGrey(const PixelRect& region) {
    std::vector<PixelRect>& regions = decoded_->greyRegions;
    if (regions.empty() || regions.back() != region) {
        if (!contains(regions, region)) regions.push_back(region);
    }
}

void Texture::letGoOfGreyCopy() {
    grey_.reset();
    Decoded& decoded = *decoded_;
    decoded.greyInParts = false;
    decoded.greyRegionsPasted = 0;
}

// Made whole, the grey copy of the goods' glow (1,157 x 1,052, of which a greyed icon shows one frame at a time) took
// 14 to 17 ms of the frame that first showed it.
CanvasTexture* Texture::greyInParts(Canvas& canvas) {
    Decoded& decoded = *decoded_;
    if (grey_ && !decoded.greyInParts) return nullptr;
    const Image& pixels = decoded.forPage;
    if (pixels.empty()) {
        if (decoded.greyInParts && decoded.greyRegionsPasted == decoded.greyRegions.size()) return grey_.get();
        // Its pixels went with its last regions' pastes on the page: a region drawn grey since is greyed with the
        // rest of the sheet, from the file.
        letGoOfGreyCopy();
        return nullptr;
    }
    if (decoded.greyRegions.empty()) return nullptr;
    if (!grey_) {
        // Not a texture of pastes: a frame at the sheet's edge reads a texel beyond it, which no paste can hold.
        grey_ = canvas.createTexture(width_, height_);
        if (!grey_) return nullptr;
        decoded.greyInParts = true;
        decoded.greyWanted = false;
        // A whole grey copy decoded meanwhile is not wanted: the pixels kept serve every region.
        decoded.grey = {};
        decoded.greyConverted = {};
    }
    const PixelRect sheet{0, 0, pixels.width, pixels.height};
    for (; decoded.greyRegionsPasted < decoded.greyRegions.size(); ++decoded.greyRegionsPasted) {
        const PixelRect& region = decoded.greyRegions[decoded.greyRegionsPasted];
        // With the ring of pixels round it, which smoothing reads as it would from the whole copy.
        const PixelRect paste = intersection(
            {region.x - GREY_RING, region.y - GREY_RING, region.width + 2 * GREY_RING, region.height + 2 * GREY_RING},
            sheet);
        if (!isEmpty(paste)) grey_->paste(greyedPart(pixels, paste), paste.x, paste.y);
    }
    return grey_.get();
}

CanvasTexture* Texture::upload(Canvas& canvas, bool grey) {
    if (std::exchange(canvasId_, canvas.getId()) != canvas.getId()) {
        plain_.reset();
        letGoOfGreyCopy();
    }
    if (grey && !damaged_) {
        if (CanvasTexture* parts = greyInParts(canvas)) return parts;
    }
    auto& copy = grey ? grey_ : plain_;
    if (copy || damaged_) return copy.get();
    Decoded& decoded = *decoded_;
    if (SoftwarePicture& ahead = grey ? decoded.greyConverted : decoded.converted; !ahead.empty()) {
        // Converted for a canvas in software; another canvas decodes the file again.
        copy = canvas.createTexture(std::exchange(ahead, {}));
        if (copy) {
            (grey ? decoded.greyWanted : decoded.plainWanted) = false;
            return copy.get();
        }
    }
    try {
        if (grey && !decoded.grey.empty()) {
            copy = canvas.createTexture(std::exchange(decoded.grey, {}));
            decoded.greyWanted = false;
            return copy.get();
        }
        // A sheet whose page keeps its pixels for regions to come, drawn by itself (grey, which a page never is),
        // is made from those rather than from its file read again in the frame.
        const Image* pixels = &decoded.forPage;
        if (pixels->empty()) {
            decode();
            if (damaged_) return nullptr;
            pixels = &decoded.pixels;
        }
        copy = grey ? canvas.createTexture(greyed(*pixels)) : canvas.createTexture(*pixels);
        (grey ? decoded.greyWanted : decoded.plainWanted) = false;
    } catch (const std::runtime_error& error) {
        damage(error.what());
    }
    // The pixels serve the other kind too while a frame is to draw it and it has no copy yet.
    const bool otherWanted = grey ? decoded.plainWanted && !plain_ : decoded.greyWanted && !grey_;
    if (!file_.empty() && !otherWanted) decoded.pixels = {};
    return copy.get();
}

void Texture::uploadDecoded(Canvas& canvas) {
    const Decoded& decoded = *decoded_;
    // The plain pixels serve a grey copy that is wanted too: greyed here rather than in the frame that first shows it.
    const bool grey = !decoded.grey.empty() || !decoded.greyConverted.empty() ||
                      (decoded.greyWanted && !decoded.pixels.empty() && !grey_);
    if (!decoded.converted.empty() || !decoded.pixels.empty()) upload(canvas, false);
    if (grey) upload(canvas, true);
}

void Texture::letGoOfGrey() {
    // A decoding for the grey copy alone is not wanted any more either.
    if (decoded_->job && !decoded_->job->plain) stopDecodingInBackground();
    letGoOfGreyCopy();
    decoded_->grey = {};
    decoded_->greyConverted = {};
    decoded_->greyWanted = false;
}

void Texture::wantGreyParts(const std::vector<PixelRect>& regions, std::function<void()> done, bool withPlain) {
    if (file_.empty() || damaged_) {
        if (done) done();
        return;
    }
    if (!greyParts_) greyParts_ = std::make_unique<GreyParts>(width_, height_, regions);
    GreyParts& parts = *greyParts_;
    Decoded& decoded = *decoded_;
    const std::shared_ptr<DecodingJob> queued = decoded.job;
    // A decoding that a thread has begun cannot be told to make more; one queued still can, by a new job in its place.
    const bool plainToCome = awaitsDecoding(false) && !plain_ && (!queued || queued->taken == DecodingJob::NONE);
    if (!withPlain || !plainToCome || parts.getPartCount() == 0 || parts.isDecoding() || parts.isIn()) {
        parts.decodeInBackground(file_, std::move(done));
        return;
    }
    parts.comeAlong(std::move(done));
    decoded.plainWanted = true;
    if (!queued) return startDecoding(false);
    const bool urgent = queued->hurried, first = queued->first;
    BackgroundDecoder::cancel(std::exchange(decoded.job, nullptr));
    startDecoding(urgent);
    if (first) decodeFirst();
}

void Texture::letGoOfGreyParts() {
    // What its decoding on its way makes of them is not taken.
    decoded_->greyPartsAlong = false;
    greyParts_.reset();
}

size_t Texture::getGreyByteCount() const {
    const Decoded& decoded = *decoded_;
    const bool held = grey_ || !decoded.grey.empty() || !decoded.greyConverted.empty();
    return held ? getByteCount() : 0;
}

SpriteFrame SpriteFrame::whole(TexturePtr texture) {
    const Size size = texture ? texture->getSize() : Size();
    return {.texture = std::move(texture), .rect = {{}, size}, .size = size};
}
