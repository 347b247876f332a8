#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Signal.h"
#include "engine/Texture.h"

/// One large texture that holds the pictures of smaller ones. Figures overlap each other in every order, so a crowd
/// can be drawn in few calls only when its sheets share few textures; the same holds for the small pictures of a
/// panel. Of an atlas only its frames are copied, each as low as it goes: a crowd of figures then needs two pages
/// where whole sheets in equal slots needed three. A page lives as long as any texture on it.
///
/// A page is as wide as its side from the start but only as tall as what it holds, doubling as it fills up to its
/// side and halving once its top half is free again: a page that holds a few icons costs a few rows, not the whole
/// square. It keeps its rows when its top half frees (a panel closed), so that the next opening neither grows it nor
/// moves where everything else on it is sampled: it halves only when the canvas's budget needs the memory, or once its
/// rows have stood spare for a quiet while.
class TexturePage : public Texture {
public:
    /// Figures' pages keep each frame in a run of memory of its own (`Canvas::createTextureOfPastes`): a copy reads
    /// one frame at a time, and rows as wide as the page each lay in a fresh part of memory.
    explicit TexturePage(int side, PagePool pool = PagePool::Pictures);

    /// Counts the times any page has grown or shrunk. A page that changes its size moves the place where what is
    /// drawn from it is sampled, so a frame painted while it changed is painted again.
    static uint64_t getGrowthCount();
    /// Counts the growth of a page of another kind (the glyphs'), which moves what is drawn from it as a shared page's
    /// growth does.
    static void countGrowth();
    /// Counts the pictures pasted on any page over a slot that a drawn quad may already show: one whose slot was shown
    /// clear while its pixels were on their way. Every other paste goes to room that nothing drawn shows.
    static uint64_t getOverwriteCount();
    /// Counts the pictures (a texture's regions) pasted on any page from their textures' pixels: a page's slot that
    /// holds them already is not pasted again while the texture lives.
    static uint64_t getPasteCount();
    /// Heard when what a figures' page holds reaches three quarters of its rows, again each time it does so after
    /// rooms were freed on it, or another page opens, in the middle of a frame's drawing: whatever keeps sheets that
    /// nobody shows should let go of them soon, so that the next sheets take their room before the page has to grow.
    static Signal<>& figuresFilling();
    /// In bytes, what the canvas's copies of all pages hold: a page of pictures by its present size, a page of
    /// figures' frames by the frames it holds.
    static size_t getHeldBytes();
    /// What a page holds, for an account of the pages: its rows, the textures on it and the groups they come from,
    /// the area of their regions (each with its border) and of those drawn since they were placed, and what its copy
    /// holds in bytes.
    struct Account {
        PagePool pool = PagePool::Pictures;
        int side = 0;
        int height = 0;
        size_t textures = 0;
        size_t groups = 0;
        /// Of the groups, how many of each kind (a group `kind/name` by its `kind`; effects and loose pictures name
        /// none).
        std::map<std::string, size_t> groupsByKind;
        size_t regions = 0;
        size_t drawnRegions = 0;
        int64_t area = 0;
        int64_t drawnArea = 0;
        size_t heldBytes = 0;
        size_t keptForPageBytes = 0;
    };
    static std::vector<Account> accounts();

    /// Puts the texture's regions (all of it when it names none) on a page of its pool that has room (first the one
    /// that its group's last texture joined, or without one the one drawn from last), or on a new one. Null when they
    /// cannot fit on an empty page, or when an effect finds no room on the figures' pages. Pools never share a page:
    /// figures and panels are drawn in different layers.
    static std::shared_ptr<TexturePage> admit(Texture& texture, PagePool pool);
    /// Says that a picture is being drawn from the page. The next picture of its pool admitted goes on it where it
    /// has room, before the pool's other pages: pictures drawn one after the other land together, in whichever order
    /// they were decoded and whichever page had room first.
    static void drawnFrom(const TexturePage& page);
    /// Puts more regions of a texture that it holds on the page, all of them or none, and pastes them in the frame that
    /// next draws from it; false where they do not fit.
    bool takeAlso(Texture& texture, const std::vector<PixelRect>& regions);
    /// Frees the texture's rooms, joined with the free rooms beside them, and the memory of its frames on a page of
    /// figures. A page whose top half is then free keeps its rows, spare from then on.
    void release(const Texture& texture);
    /// Every page of pictures whose top half is free shrinks to the other half, as often as that holds; in bytes,
    /// what their copies held more before. A figures' page is left: its copy holds only its frames.
    static size_t giveBackSpareRows();
    /// Every page whose rows have stood spare since `before` or earlier shrinks so.
    static void giveBackRowsSpareSince(std::chrono::steady_clock::time_point before);
    /// What to add to a position in the texture, within its region that starts at `origin`, to find it on the page.
    /// Empty when no such region was admitted.
    std::optional<Vec2> offsetOf(const Texture& texture, Vec2 origin) const;
    /// Whether all the texture's regions admitted are pasted on the canvas's copy.
    bool holdsPasted(const Texture& texture) const;

    /// A page is never drawn grey.
    CanvasTexture* upload(Canvas& canvas, bool grey) override;
    void findUndecoded(const Canvas& canvas, bool grey, std::vector<Texture*>& found) override;
    /// Pastes the regions of its textures that wait for it, as the next frame that draws from it would.
    void uploadDecoded(Canvas& canvas) override { upload(canvas, false); }

private:
    /// Round each region, so that smoothing takes nothing from a neighbour.
    static constexpr int BORDER = 1;

    struct Region {
        PixelRect from;  // in the texture
        Vec2 to;         // its top left corner on the page
        /// Drawn from the page since it was placed there.
        mutable bool drawn = false;
    };
    struct Guest {
        Texture* texture = nullptr;
        std::vector<Region> regions;  // by the corner in the texture
        bool uploaded = false;
        /// Taken since it was pasted, and yet to be pasted.
        std::vector<Region> added;
        /// Its slot pasted clear while its pixels are on their way.
        bool cleared = false;
    };
    /// A stretch of the skyline: the top of what has been placed, from the left edge of the page.
    struct Step {
        int x = 0;
        int y = 0;
        int width = 0;
    };
    /// Where free space lies: above the skyline, and in the places left by textures that have gone.
    struct Space {
        std::vector<Step> skyline;
        std::vector<PixelRect> freed;
    };

    /// The least height that holds everything placed so far.
    static constexpr int LEAST_HEIGHT = 256;

    bool take(Texture& texture);
    /// Finds room for the regions, all of them or none, and adds them to the guest's.
    bool placeRegions(Guest& guest, const std::vector<PixelRect>& regions);
    void growToHold(int bottom);
    /// The lowest row below which everything placed lies.
    int top() const;
    void shrinkWhileTopHalfFree();
    /// Adds a freed room, joined with each free room that shares a whole side with it.
    void addFreed(PixelRect room);
    /// Lowers the skyline over a free room that lies right under it; false, and nothing changes, where it does not.
    bool giveBackToSkyline(const PixelRect& room);
    std::optional<Vec2> place(Space& space, int width, int height) const;
    std::optional<Vec2> placeOnSkyline(std::vector<Step>& skyline, int width, int height) const;
    void paste(const Image& pixels, const Region& region);
    /// Whether its top half has stood free since `before` or longer.
    bool spareAtOrBefore(std::chrono::steady_clock::time_point before) const;

    int side_;
    PagePool pool_;
    Space space_;
    /// The height at which what it holds last passed three quarters of its rows, whether rooms were freed since,
    /// and whether that is yet to be told.
    int filledAt_ = 0;
    bool freedSinceFilled_ = false;
    bool filling_ = false;
    /// Since when its top half has stood free, where it does.
    std::optional<std::chrono::steady_clock::time_point> spareSince_;
    std::unordered_map<const Texture*, Guest> guests_;
    std::unique_ptr<CanvasTexture> copy_;
    uint64_t copyCanvasId_ = 0;
    int copyHeight_ = 0;
};
