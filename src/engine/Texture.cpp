#include "engine/Texture.h"

#include <atomic>
#include <exception>

#include "base/Failure.h"
#include "base/Inbox.h"
#include "engine/TexturePage.h"
#include "engine/files/BackgroundDecoder.h"
#include "engine/render/Filters.h"
#include "platform/window/Canvas.h"

namespace {

/// Decoding is mostly inflating, which one thread does for one file: a few threads take the files in turn.
constexpr size_t DECODING_THREADS = 4;

uint64_t nextId() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace

Texture::Texture(std::string file, int width, int height)
    : file_(std::move(file)), width_(width), height_(height), id_(nextId()) {}

Texture::Texture(Image pixels)
    : width_(pixels.width), height_(pixels.height), id_(nextId()), pixels_(std::move(pixels)) {}

Texture::~Texture() {
    stopDecodingInBackground();
    if (page_) page_->release(*this);
}

void Texture::decodeInBackground(bool urgent, std::function<void()> done) {
    // A copy of one kind is no picture of the other: drawn grey first, it is decoded again to be drawn plain.
    if (!awaitsDecoding()) {
        if (done) done();
        return;
    }
    if (done) waiting_.push_back(std::move(done));
    if (job_) {
        if (urgent) BackgroundDecoder::getInstance().hurry(job_);
        return;
    }
    // The job is cancelled before this texture goes, so its answer never meets a texture that has gone.
    // A picture that goes on a page is pasted there from its decoded pixels, and one that has a plain copy is
    // decoded for its grey one, which is made from the pixels as they were decoded.
    job_ = BackgroundDecoder::getInstance().decode(
        file_, urgent, !pool_ && !page_ && !plain_,
        [this](Image pixels, SoftwarePicture converted, const std::string& error) {
            job_.reset();
            if (!error.empty()) {
                damage(error);
            } else if (pixels_.empty() && converted_.empty()) {
                pixels_ = std::move(pixels);
                converted_ = std::move(converted);
            }
            for (auto& waiter : std::exchange(waiting_, {})) waiter();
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
    BackgroundDecoder::cancel(std::exchange(job_, nullptr));
    // Not from here: this may be the middle of a frame's drawing, or of a texture's end.
    if (waiting_.empty() || !Inbox::existing()) return;
    for (auto& waiter : std::exchange(waiting_, {})) Inbox::post(std::move(waiter));
}

void Texture::allowSharing(PagePool pool, std::vector<PixelRect> regions) {
    if (file_.empty() || page_ || pool_) return;
    pool_ = pool;
    sharedRegions_ = std::move(regions);
}

TexturePage* Texture::getPage() {
    if (!page_ && pool_) page_ = TexturePage::admit(*this, *std::exchange(pool_, std::nullopt));
    return page_.get();
}

Image Texture::takePixels() {
    decode();
    return std::exchange(pixels_, {});
}

void Texture::decode() {
    if (job_) stopDecodingInBackground();
    try {
        if (pixels_.empty() && !damaged_) pixels_ = Image::load(file_);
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
    if (!copied && awaitsDecoding()) found.push_back(this);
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
            textures[i]->pixels_ = std::move(loaded[i].image);
        } catch (const std::runtime_error& error) {
            textures[i]->damage(error.what());
        }
    }
}

void Texture::supply(Image pixels) {
    stopDecodingInBackground();
    if (plain_) return;
    pixels_ = std::move(pixels);
    converted_ = {};
}

void Texture::paste(const Image& part, int x, int y) {
    // Other pixels are another picture to all that compares pictures by their texture's id: the quads that show it,
    // and the pictures that keep them, differ from the frame before, so their squares are drawn again.
    id_ = nextId();
    for (int row = 0; row < part.height; ++row) std::copy_n(part.at(0, row), part.width * 4, pixels_.at(x, y + row));
    if (plain_) plain_->paste(part, x, y);
    grey_.reset();
}

CanvasTexture* Texture::upload(Canvas& canvas, bool grey) {
    if (std::exchange(canvasId_, canvas.getId()) != canvas.getId()) {
        plain_.reset();
        grey_.reset();
    }
    auto& copy = grey ? grey_ : plain_;
    if (copy || damaged_) return copy.get();
    if (!grey && !converted_.empty()) {
        // Converted for a canvas in software; another canvas decodes the file again.
        copy = canvas.createTexture(std::exchange(converted_, {}));
        if (copy) return copy.get();
    }
    decode();
    if (damaged_) return nullptr;
    try {
        copy = grey ? canvas.createTexture(greyed(pixels_)) : canvas.createTexture(pixels_);
    } catch (const std::runtime_error& error) {
        damage(error.what());
    }
    if (!file_.empty()) pixels_ = {};
    return copy.get();
}

SpriteFrame SpriteFrame::whole(TexturePtr texture) {
    const Size size = texture ? texture->getSize() : Size();
    return {.texture = std::move(texture), .rect = {{}, size}, .size = size};
}
