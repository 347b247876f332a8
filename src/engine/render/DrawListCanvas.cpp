// How a filled list reaches the canvas: the pictures that it shows for the first time decoded ahead, each batch's
// picture uploaded, and the batches submitted, all of them or those that draw in a region.

#include "engine/render/DrawListLayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <vector>

#include "engine/Texture.h"
#include "engine/TextureCache.h"

std::vector<Texture*> DrawList::Layout::findUndecoded(const Canvas& canvas) const {
    std::vector<Texture*> undecoded;
    for (const auto& [material, quads, digests, bounds, sum] : std::span(batches_).first(used_)) {
        if (material.texture) material.texture->findUndecoded(canvas, material.grey, undecoded);
    }
    std::ranges::sort(undecoded);
    undecoded.erase(std::ranges::unique(undecoded).begin(), undecoded.end());
    return undecoded;
}

void DrawList::Layout::decodeNewPictures(const Canvas& canvas) const {
    std::vector<Texture*> undecoded = findUndecoded(canvas);
    leftOut_.clear();
    // A few small pictures (icons, a button drawn grey) cost the frame less to decode on its own thread than the
    // threads' answer takes to come on a busy machine: each is decoded by its upload, as a single one is.
    size_t smallBytes = 0;
    if (whenDecoded_) {
        std::erase_if(undecoded, [this, &smallBytes](Texture* texture) {
            const bool alone = std::ranges::any_of(std::span(batches_).first(used_), [texture](const Batch& batch) {
                return batch.material.texture == texture;
            });
            if (!alone) return false;
            // One drawn by itself, such as an icon drawn grey (a page is never grey) or a label's digit strip, would
            // else be left out.
            if (TextureCache::isOfFewPixels(texture->getSize()) &&
                (smallBytes += texture->getByteCount()) <= SMALL_DECODED_IN_THE_FRAME_BYTES)
                return true;
            texture->decodeInBackground(true, whenDecoded_);
            leftOut_.push_back(texture);
            return true;
        });
    }
    // Each is held until the upload: what is decoded ahead stays within a bound, and the rest waits for its upload.
    size_t bytes = 0;
    std::erase_if(undecoded, [&bytes](const Texture* texture) {
        bytes += texture->getByteCount();
        return bytes > DECODED_AHEAD_BYTES;
    });
    const bool fewAndSmall =
        std::ranges::all_of(undecoded,
                            [](const Texture* texture) { return TextureCache::isOfFewPixels(texture->getSize()); }) &&
        smallBytes + bytes <= SMALL_DECODED_IN_THE_FRAME_BYTES;
    if (!fewAndSmall) Texture::decodeTogether(undecoded);
}

CanvasTexture* DrawList::Layout::textureOf(Canvas& canvas, const Material& material) const {
    if (!material.texture) return nullptr;
    // A picture first drawn grey is decoded again for its grey copy: meanwhile its plain copy is drawn as before.
    if (std::ranges::find(leftOut_, material.texture) != leftOut_.end()) {
        std::vector<Texture*> lacking;
        material.texture->findUndecoded(canvas, material.grey, lacking);
        if (!lacking.empty()) return nullptr;
    }
    return material.texture->upload(canvas, material.grey);
}

void DrawList::Layout::upload(Canvas& canvas) const {
    decodeNewPictures(canvas);
    for (const Batch& batch : std::span(batches_).first(used_)) textureOf(canvas, batch.material);
}

void DrawList::Layout::submit(Canvas& canvas) const {
    decodeNewPictures(canvas);
    for (const auto& [material, quads, digests, bounds, sum] : std::span(batches_).first(used_)) {
        CanvasTexture* texture = textureOf(canvas, material);
        if (material.texture && !texture) continue;
        canvas.setClip(material.clip);
        canvas.draw(quads, texture, material.additive);
    }
}

void DrawList::Layout::submit(Canvas& canvas, const PixelRect& region) const {
    submit(std::span(batches_).first(used_), canvas, region);
}

void DrawList::Layout::submit(const Run& run, Canvas& canvas, const PixelRect& region) const {
    submit(run.batches_, canvas, region);
}

void DrawList::Layout::submit(std::span<const Batch> batches, Canvas& canvas, const PixelRect& region) const {
    for (const auto& [material, quads, digests, bounds, sum] : batches) {
        const PixelRect clip = intersection(material.clip, region);
        if (clip.width == 0 || clip.height == 0 || !reaches(bounds, clip)) continue;
        crossing_.clear();
        std::ranges::copy_if(quads, std::back_inserter(crossing_),
                             [&](const Quad& quad) { return crosses(quad, clip); });
        // Asked only of a batch that draws here: a page's upload looks at every picture on it.
        if (crossing_.empty()) continue;
        CanvasTexture* texture = textureOf(canvas, material);
        if (material.texture && !texture) continue;
        canvas.setClip(clip);
        canvas.draw(crossing_, texture, material.additive);
    }
}

Image DrawList::rasterise(Canvas& canvas, Color background, float scale) const {
    const auto scaled = [scale](int pixels) { return std::max(1, static_cast<int>(std::lround(pixels * scale))); };
    return canvas.capture(
        scaled(getWidth()), scaled(getHeight()),
        [&] {
            canvas.clear(background);
            submit(canvas);
        },
        scale);
}
