#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/Lifetime.h"
#include "base/Singleton.h"
#include "engine/Texture.h"

/// Textures by resource path. "x.pvr.ccz" and "x.png" are one texture, read from the PNG.
class TextureCache : public Singleton<TextureCache> {
public:
    TextureCache();
    ~TextureCache();

    /// Null, and reported, when the file is missing or damaged.
    TexturePtr addImage(std::string_view path);
    /// Decodes in the background and calls `done` in a later frame, unless `owner` has ended. A missing file gives
    /// null and is left to the caller to report. Without a window nothing is decoded and the call comes next frame.
    /// Loads of a picture still on their way are one decoding, whose picture each gets.
    void addImageAsync(std::string_view path, Owner& owner, std::function<void(TexturePtr)> done);
    /// Has a load in the background that a shown frame now waits for (a figure that a shown panel draws) decoded at
    /// the frame's priority, before what is decoded behind the frame and in case it is shown: the loads' thread skips
    /// it when it comes to it, and only where that thread has begun it already both decode it and the first to finish
    /// answers. False where no load of it is on its way.
    bool hurry(std::string_view path);
    /// Whether a picture is still being decoded on a thread, for a load or ahead: once not, the frame loop's next turn
    /// hands every one decoded to those who wait for it. A benchmark waits so, to play the same frames in every run.
    bool isDecoding() const;
    /// Null when it is not in the cache.
    TexturePtr getTextureForKey(std::string_view path) const;
    /// Its holders (sprites, loaded frames), the cache included: 1 means unused, 0 not cached.
    int getReferenceCount(std::string_view path) const;
    /// Whoever still shows the texture keeps it alive.
    void removeTextureForKey(std::string_view path);
    /// Removes it as `removeTextureForKey` does, but keeps it, decoded and uploaded, for a load of the same picture
    /// soon after: the atlas of a panel that is opened again. The most recently released are kept, within a bound, and
    /// the last one even if it is larger; none where the pictures in use leave no room for `want`, and only what
    /// the budget of all that the canvas holds leaves beside the pictures in use and those wanted.
    void release(std::string_view path);
    /// Whether a released picture is kept for a reopening.
    bool isKept(std::string_view path) const;
    /// Lets go of every picture kept for a reopening: the screens before the world, none of which the world shows, as
    /// it begins.
    void letGoOfKept();
    /// Decodes the picture on worker threads, and uploads it in spare time, in case it is shown soon: the atlas of a
    /// panel that the screen can open. What is wanted is kept within a bound, which shrinks to nothing as the
    /// pictures in use grow; those of the oldest round are let go first, the last asked for first, but never for what
    /// was wanted since `startWanting`; false when there is no room for it. A load of the picture takes it from there.
    /// With `grey`, its grey copy is made too, by the same decoding, and takes room of its own. A picture in use that
    /// nothing has drawn yet is decoded (plain) in the room that it takes already.
    /// Nothing is wanted, nor made by its kin below, where the frames decode nothing ahead (`decodesAhead`).
    bool want(std::string_view path, bool grey = false);
    /// Wants the picture plain, as `want` does, with a small grey copy of these regions alone beside it
    /// (`Texture::wantGreyParts`), made in the room that it leaves: the pictures of a panel's own atlas that the panel
    /// says it shows grey. The decoding ahead of the plain picture makes it too, where no thread has begun that yet;
    /// else a decoding of its own. The copy goes with the picture to the load that takes it, and a region drawn grey
    /// that it lacks has the whole grey copy made then. Without room for the copy, the picture alone.
    bool wantWithGreyParts(std::string_view path, const std::vector<PixelRect>& regions);
    /// Has a small plain copy of these regions of the picture alone made on a worker thread, and nothing else of it
    /// decoded (`Texture::wantPlainParts`): the few pictures of the shared atlas that the login screen shows, 8 MiB
    /// decoded whole. Recorded as a picture in use, which the load that follows takes. False where the file is missing
    /// or damaged, or its own plain copy is made already. The `later` regions come right after the others, in a small
    /// copy of their own made by the same decoding: those that the screen's first frame shows need not wait for them.
    bool wantInParts(std::string_view path, const std::vector<PixelRect>& regions,
                     const std::vector<PixelRect>& later = {});
    /// A picture of a set asked about as a whole: one of a panel's atlases, or a large picture that its first page
    /// shows.
    struct WantedPicture {
        std::string_view path;
        /// What it takes decoded, as `decodedBytes` reads it.
        size_t bytes = 0;
        /// Its grey copy is wanted too.
        bool grey = false;
        /// Else, what its small grey copy of parts takes, if it has one.
        size_t greyParts = 0;
    };
    /// What wanting the whole set now would add to the room that this round has taken: nothing for a picture in use
    /// (an atlas that the screen shows), one kept for a reopening, one held ahead or one that this round wants
    /// already; a picture named twice in the set counts once.
    size_t roomTakenBy(std::span<const WantedPicture> set) const;
    /// Whether the whole set fits beside what this round has wanted so far, as `want` would take each of its pictures:
    /// a panel that lacks one of those that its first page draws waits all the same. Asking takes nothing.
    bool fitsWhole(std::span<const WantedPicture> set) const;
    /// Has a wanted picture that no thread has begun decoded before those wanted earlier: the atlas of a panel whose
    /// button has just been offered, which the player looks at.
    void decodeFirst(std::string_view path);
    /// Withdraws a want: the picture is let go of, its decoding cancelled where no thread has begun it. Nothing for a
    /// picture not wanted (one in use, say).
    void unwant(std::string_view path);
    /// Wants a loose picture as `want` does. One small enough to share a page (`isSmall`) is decoded for the page,
    /// where the frame that first draws it pastes its pixels: until then it waits decoded, not uploaded. Such small
    /// ones have 2 MiB of the bound that nothing else takes, so that those asked for after large ones still fit.
    bool wantLoose(std::string_view path);
    /// Whether a loose picture of this size shares a page with others: icons and the like, of which a panel shows
    /// many beside its atlases' pictures, in few calls when they share pages.
    static bool isSmall(Size size) { return std::max(size.width, size.height) <= SMALL_SIDE; }
    static constexpr int SMALL_SIDE = 128;
    /// Whether a picture has no more pixels than the largest small one: the frame that first shows it decodes it
    /// itself (`DrawList::SMALL_DECODED_IN_THE_FRAME_BYTES`), as it costs no more to decode than an icon, though a
    /// strip such as a label's digits (200 x 30) is too wide to share a page.
    static bool isOfFewPixels(Size size) { return size.width * size.height <= SMALL_SIDE * SMALL_SIDE; }
    /// Makes on a worker thread of the frame's priority a small grey copy of these regions of a picture in use
    /// (`Texture::wantGreyParts`), and uploads it in spare time, in case they are drawn grey soon: the greyed buttons
    /// and cells of the atlas that every panel shares. A frame that draws them grey before it is in waits for it
    /// (`Texture::greyComesInParts`); a region drawn grey that it lacks has the whole grey copy made then, counted
    /// among the pictures in use. Several pictures in use may have one (the shared atlas, the main screen's); the one
    /// asked for first keeps its room first. It takes its room from `want`'s before the wants of earlier rounds, and
    /// gives it up when the pictures in use leave too little. False when it is not in use or there is no room for it.
    bool wantGrey(std::string_view path, const std::vector<PixelRect>& regions);
    /// Wants the picture as `want` does, but until as many `stopHoldingAhead` calls: the rounds of wants neither drop
    /// it nor take its room (those of earlier rounds give theirs up to it), and it goes first when the pictures in use
    /// need the room. Let go so, it is decoded again at a round of wants that finds room for it. A load of the picture
    /// takes it from there; one in use is left to its users. The small map of a map that a portal leads to.
    void holdAhead(std::string_view path);
    void stopHoldingAhead(std::string_view path);
    /// Whether a picture held ahead is decoded and uploaded, waiting to be loaded.
    bool isReadyHeldAhead(std::string_view path) const;
    /// Begins a round of wants: what is wanted in it is kept before what was wanted earlier. A held picture that was
    /// let go for want of room is asked for again where it fits.
    void startWanting();
    /// In bytes of decoded pixels, those still being decoded included, the small grey copy wanted and those held
    /// ahead.
    size_t getWantedBytes() const;
    /// The room that the wants of a round share, beside the small grey copy, those held ahead and the small pictures'
    /// own: less, down to none, the more pictures are in use.
    size_t getRoomForAtlases() const;
    /// Whether pictures are decoded ahead at all: only for frames that draw what threads decode
    /// (`Stage::decodesAhead`). Elsewhere `want` and its kin refuse, and whoever offers pictures ahead may spare the
    /// work of choosing them.
    static bool decodesAhead();
    /// What the pictures in use and those decoded ahead may take together on the screen shown, in decoded pixels:
    /// what is wanted takes the room that those in use leave of it, so that the more the screen shows, the less it
    /// decodes in case it is shown, and a screen that shows little has room for all the panels that it offers. Within
    /// the bound of all that the canvas holds; that alone until a screen sets its own.
    void setScreenBudget(size_t bytes);
    size_t getScreenBudget() const;
    /// The screens' budgets: each screen's goal of resident memory less what the program holds there beside the
    /// pictures that the canvas holds for the cache (its code and libraries, the fonts, the tables and the rest of its
    /// heap, `LOGIN_MEMORY_PARTS=1` and `CITY_MEMORY_PARTS=1` of the benchmarks), and a few megabytes for the decoding
    /// threads' buffers and the spread between runs. The screens before the world: 64 MiB at the login screen, of
    /// which the program holds 42 beside the 13 of its pictures. The world: 160 MiB with the role alone in the city, of
    /// which it holds 69 beside the 42 of its pictures in use (a crowd, whose pictures in use fill the budget, decodes
    /// nothing ahead and stays within its own goal of 250).
    static constexpr size_t LOGIN_SCREEN_BUDGET = size_t{64 - 42 - 3} << 20;
    static constexpr size_t WORLD_BUDGET = size_t{160 - 69 - 5} << 20;
    /// What the picture takes decoded, in bytes, from its file's header alone; 0 where it is missing or damaged.
    static size_t decodedBytes(std::string_view path);
    /// Its size: from the cache's own texture of it where it has one, else from its file's header alone; empty where
    /// it is missing or damaged. Nothing is taken from the cache or decoded.
    static Size pictureSize(std::string_view path);
    /// Whether a wanted picture is decoded and uploaded, waiting to be loaded, with its small grey copy if it has one.
    bool isReadyAhead(std::string_view path) const;
    void removeIfUnused(std::string_view path);
    void removeUnusedTextures();
    /// What the canvas holds for the cache, in bytes: the pictures in use (those drawn from a page by what their page
    /// holds) and their grey copies, the glyphs' pages, those decoded in case they are shown and those kept for a
    /// reopening.
    size_t getHeldBytes() const;
    /// The same in megabytes.
    double getCachedTextureSize() const;
    int getTextureCount() const { return static_cast<int>(textures_.size()); }
    /// Whether the picture's file exists.
    static bool exists(std::string_view path);

    /// A picture that nothing but the cache has held for this long goes, record and pixels: else the records of the
    /// loose pictures that play has shown once (an icon of a panel opened once, a map's backdrop) stay until the
    /// budget, which their records alone never reach, and the heap grows with each picture met. Looked at when a
    /// record is added, at most every `LOOK_EVERY_MS`: one found held by the cache alone then is let go at a later
    /// look that finds it so still, this long after, unless it was taken since. Three minutes, as the skins and the
    /// readings that nobody holds: longer than a player stays away from a panel or map before coming back to it.
    static constexpr int64_t UNUSED_RECORD_MS = 3 * 60 * 1000;
    static constexpr int64_t LOOK_EVERY_MS = 10'000;

private:
    struct HeldAhead {
        std::string key;
        /// Null while in use, and where it was let go for want of room.
        TexturePtr texture;
        int holders = 1;
    };

    /// A picture in the cache; `unusedSince` is when a look first found nobody else holding it, unset once it is taken
    /// or seen held.
    struct Record {
        TexturePtr texture;
        mutable std::optional<int64_t> unusedSince;
    };

    TexturePtr open(const std::string& key, const std::string& file);
    /// Takes the texture into the cache, for a load.
    TexturePtr& record(const std::string& key, TexturePtr texture);
    /// Lets go of the pictures that nothing but the cache has held since `UNUSED_RECORD_MS` ago, and notes those that
    /// it finds so now.
    void lookAtRecords();
    /// A load in the background on its way, and those who wait for it.
    struct Loading;
    /// Hands the decoding of a load to all who wait for it, and names a damaged file.
    void loaded(const std::shared_ptr<Loading>& loading, Image pixels, const std::string& error);
    /// Moves into the cache a picture kept for a reopening, wanted or held ahead; null where there is none.
    TexturePtr takeAhead(const std::string& key);
    /// With `greyParts`, a small grey copy of those regions beside a new or plain one, where the room holds it.
    bool want(std::string_view path, bool grey, bool loose, const std::vector<PixelRect>& greyParts);
    /// The pictures in use and the pages, in bytes.
    size_t heldInUse() const;
    size_t screenBudget_ = std::numeric_limits<size_t>::max();
    /// What may be decoded in case it is shown: less, down to none, the more pictures are in use.
    size_t roomForWants() const;
    /// Lets go of what is kept and then of what is wanted while what the canvas holds is over the budget.
    void keepWithinBudget();
    /// One decoded picture that is wanted goes to the window; false once none is left.
    bool uploadWanted();
    /// Has what is decoded ahead uploaded in spare time, once it has come in.
    std::function<void()> uploadWhenDecoded();
    /// The room for wants, less that of the small grey copies wanted; which are let go of, the last asked for first,
    /// where it no longer holds them.
    size_t roomBesideGrey();
    /// Lets go of the last wanted of the oldest round.
    void dropOne();
    /// The room for wants, less that of the held pictures; which are let go of, the last held first, where it does
    /// not hold them all.
    size_t roomBesideHeldAhead();
    /// Decodes a held picture that is neither decoded nor in use, where the room for wants holds it beside the others
    /// held, before the wants; false where it does not.
    bool decodeHeldAhead(HeldAhead& held);
    void letGo(HeldAhead& held);
    /// A texture of the picture, not decoded and not in the cache; null where its file is missing or damaged.
    static TexturePtr unopened(const std::string& key);
    /// The cache's own texture of the picture, in use, held, wanted or let go, without taking it; null where it has
    /// none.
    const Texture* known(std::string_view key) const;

    struct Wanted {
        std::string key;
        TexturePtr texture;
        uint64_t round = 0;
        /// Its grey copy is wanted too.
        bool grey = false;
        /// What its small grey copy of parts takes, if it has one.
        size_t greyParts = 0;
        size_t bytes() const { return texture->getByteCount() * (grey ? 2 : 1) + greyParts; }
    };

    /// Has its small grey copy of these regions made, where it has none and the room holds it beside the wants.
    void addGreyParts(Wanted& wanted, const std::vector<PixelRect>& regions, size_t room);

    std::map<std::string, Record, std::less<>> textures_;
    int64_t lastLookMs_ = 0;
    /// By key, the most recently released last.
    std::list<std::pair<std::string, TexturePtr>> released_;
    size_t releasedBytes_ = 0;
    /// The most recently wanted last.
    std::list<Wanted> wanted_;
    size_t wantedBytes_ = 0;
    uint64_t wantingRound_ = 0;
    /// The first held first.
    std::list<HeldAhead> heldAhead_;
    size_t heldAheadBytes_ = 0;
    /// In use, each with its small grey copy of parts made ahead, the first asked for first.
    std::vector<std::weak_ptr<Texture>> greyWanted_;
    /// Those of `greyWanted_` that are still there.
    std::vector<TexturePtr> greyWanted() const;
    /// What their small grey copies take.
    size_t greyWantedBytes() const;
    bool isGreyWanted(const TexturePtr& texture) const;
    /// Lets go of the small grey copy of one in `greyWanted_`, and of it there.
    void letGoOfGreyWanted(const TexturePtr& texture);
    bool uploading_ = false;
    Owner idleWork_;
    std::map<std::string, std::shared_ptr<Loading>, std::less<>> loading_;
};
