#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Lifetime.h"
#include "platform/window/Image.h"
#include "platform/window/PixelRect.h"

class Texture;
struct DecodingJob;

/// A grey copy of a few regions of a large picture, packed into a small picture of its own: the greyed buttons and
/// cells of the atlas that every panel shares, 0.5 MiB against its whole grey copy's 8. Made on a worker thread from a
/// decoding of the picture's file: one of its own, the rest of whose pixels are let go there, or the one that decodes
/// the picture's plain pixels ahead (`comeAlong`). Each region is greyed as the whole copy greys it and carries the
/// ring of pixels round it that smoothing reads, so that it draws, plain, the pixels that the whole grey copy would. A
/// region that it does not hold is drawn from the whole grey copy, made when first drawn.
///
/// Made `Plain`, the regions are copied as they are: the few pictures of the shared atlas that the login screen shows,
/// drawn from such a copy until the picture's own plain copy is made (`Texture::wantPlainParts`). Such a copy may come
/// in two small pictures made by the one decoding: the regions of the first, handed to the frame loop as soon as they
/// are copied, and the `later` ones, copied after them (the screen's own pictures, then its panels').
class GreyParts {
public:
    enum class Copy { Grey, Plain };
    /// The regions of a picture of this size, as it stores them; those that do not lie within it are left out, and a
    /// `later` one that `regions` holds already.
    GreyParts(int width, int height, const std::vector<PixelRect>& regions, Copy copy = Copy::Grey,
              const std::vector<PixelRect>& later = {});
    ~GreyParts();
    GreyParts(const GreyParts&) = delete;
    GreyParts& operator=(const GreyParts&) = delete;

    /// Decodes the file on a worker thread, behind the frames, and makes the small picture there. `done` is called in
    /// a later frame once it is in, also when the file turns out damaged: then it holds nothing, and the regions are
    /// drawn from the whole grey copy.
    void decodeInBackground(const std::string& file, std::function<void()> done);
    /// Its decoding of its own, if it has one, moved to the frame's lane (one that comes with its texture's decoding,
    /// `comeAlong`, the texture hurries): a frame draws grey a region that it holds (`holds`) before it is in, or any
    /// panel may. `done` is called once it is in or has failed; at once where it is not on its way.
    void hurry(std::function<void()> done = {});
    /// Has the small picture made by the decoding of the picture's file that its texture asks a worker thread for,
    /// for its own pixels (`maker`): one decoding, both results. `done` as `decodeInBackground`'s, called by
    /// `madeAlong`.
    void comeAlong(std::function<void()> done);
    /// What that decoding made (`maker`), handed over; empty where the file turned out damaged.
    void madeAlong(Image parts);
    /// That decoding ended without an answer: the small picture is decoded on its own after all.
    void decodeOnItsOwn(const std::string& file);
    /// What a worker thread makes of the picture's decoded pixels: the small picture. It holds what it reads, so that
    /// these parts may go before it is done. With later regions, it makes the first small picture, hands it to the
    /// frame loop at once, and then makes the later one, which it returns.
    std::function<Image(const Image&)> maker();
    bool isComingAlong() const { return along_.has_value(); }
    /// Every small picture is in.
    bool isIn() const;
    bool isDecoding() const { return job_ != nullptr || along_; }
    /// The small picture made of the picture's pixels: each region greyed (or left plain) with its ring, the ring
    /// beyond the picture's edge repeating the edge as the whole copy's sampling does. With later regions, the later
    /// small picture.
    Image make(const Image& whole) const;
    /// Hands over the small picture made elsewhere; with later regions, the later one.
    void supply(Image parts);

    /// Where a region drawn grey (as `Texture::drawnGrey` is told it) is drawn from: the small picture, plain, and what
    /// to add to the region's texels. None for a region that no part holds, or before the small picture is in.
    struct Place {
        Texture* texture;
        Vec2 offset;
    };
    std::optional<Place> find(const PixelRect& region) const;
    /// Whether one of its parts holds the region, in or not.
    bool holds(const PixelRect& region) const;
    /// Once it is in, the small picture, for its upload in spare time: handed out once.
    Texture* takeForUpload();
    /// In bytes of decoded pixels, what the small pictures take, in or on their way.
    size_t getByteCount() const;
    size_t getPartCount() const { return parts_.size(); }
    /// Rises whenever a small grey copy comes in or goes: what a grey region is drawn from then changes.
    static uint64_t getChangeCount() { return changes_; }

private:
    /// The small pictures: the first, and the later one where there are later regions.
    enum Sheet { FIRST, LATER, SHEETS };
    struct Part {
        /// In the large picture.
        PixelRect region;
        /// The small picture that holds it, and the top left of the region (its ring outside it) there.
        Sheet sheet;
        int x, y;
    };
    struct Sizes {
        int sourceWidth, sourceHeight;
        int width[SHEETS], height[SHEETS];
        Copy copy;
    };
    static Image make(const Image& whole, const Sizes& sizes, const std::vector<Part>& parts, Sheet sheet);
    /// Lays out the parts of one small picture in rows.
    void layOut(Sheet sheet);
    bool hasLater() const { return sizes_.width[LATER] > 0; }
    /// Hands over one small picture, once.
    void supply(Sheet sheet, Image parts);

    Sizes sizes_;
    std::vector<Part> parts_;
    std::shared_ptr<DecodingJob> job_;
    /// Called once the small picture comes with its texture's decoding; null when it does not wait for one.
    std::optional<std::function<void()>> along_;
    /// Called once it is in, beside the `done` of its decoding, and once its first small picture is where it comes in
    /// two: the frames that hurried it.
    std::vector<std::function<void()>> waiting_;
    std::shared_ptr<Texture> textures_[SHEETS];
    bool uploadTaken_[SHEETS] = {};
    /// Ends the first small picture's way to the frame loop, where it comes apart from the decoding's answer.
    Owner life_;
    static inline uint64_t changes_ = 0;
};
