#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Lifetime.h"
#include "engine/Texture.h"
#include "engine/text/GlyphPage.h"
#include "platform/window/FontFace.h"

struct GlyphStyle {
    int fontSize = 20;
    int outline = 0;  // the shape is grown by this much on every side
    bool bold = false;
};

/// The glyphs drawn so far, white, packed into shared pages so that all text falls into one batch.
class GlyphAtlas {
public:
    GlyphAtlas();

    struct Glyph {
        GlyphPage* page = nullptr;  // null for a blank
        Rect texels;
        Vec2 offset;  // from the pen to the bottom-left corner, in pixels
    };

    /// A glyph's shape as it goes onto a page, and where it lies from the pen as `FontFace::Glyph` says.
    struct Shape {
        AlphaImage image;
        int left = 0, top = 0;
    };

    /// Rasterised for a display with `pixelScale` pixels to the unit.
    const Glyph& get(char32_t character, const GlyphStyle& style, float pixelScale);
    /// A small square of opaque white at the start of the first page, for filling a rectangle among texts from the
    /// page that they are drawn from: its middle texel, which white texels surround, is its colour under any filtering.
    const Glyph& solid();
    /// Whether `get` would find it rasterised at the scale of the display of the moment.
    bool isPrepared(char32_t character, const GlyphStyle& style) const;
    /// Counts a frame; lets go of a page after the first none of whose glyphs was drawn or asked for in the last
    /// `UNUSED_FRAMES`, its glyphs to be rasterised again when next wanted, and starts afresh once it has grown large.
    /// Either begins a new generation, and answers whether one began. Only between frames.
    bool trim();
    /// A minute at 60 frames a second.
    static constexpr uint64_t UNUSED_FRAMES = 3600;
    /// In bytes, what the canvas holds of its pages.
    size_t getHeldBytes() const;
    /// Differs between any two atlases of a run, and after each fresh start: a glyph found in one generation stays
    /// where it was found until the next.
    uint64_t getGeneration() const { return generation_; }
    /// Rasterises the common characters in the spare time of frames, at the scale of the display of the moment, and
    /// puts them on the canvas's pages, so that a panel's first opening finds most of its text there.
    void prepareWhenIdle(std::function<float()> pixelScale, std::function<Canvas&()> canvas);
    /// How many of the common styles, the commonest first, the spare time rasterises the common characters in: all
    /// until told. A screen whose texts are few and whose panels are few asks for fewer while it is shown, so that
    /// the page holds no glyphs that it will not draw (the login screen's: 3 MiB of the page and of the font's file
    /// for all three), and for all again as it goes; what is rasterised already stays.
    void limitCommonStyles(size_t count);
    static constexpr size_t ALL_COMMON_STYLES = SIZE_MAX;
    /// Rasterises the characters in `style` in the spare time of frames, beside the common ones, and puts them on the
    /// canvas's pages: the names that a screen about to be shown draws in its first frame.
    void prepareAhead(std::u32string_view characters, const GlyphStyle& style);
    /// How many glyphs asked for ahead are still to be rasterised.
    size_t getWantedCount() const { return wanted_.size(); }
    /// From now on counts the glyphs rasterised as they are drawn, by style, and learns the styles drawn often: once
    /// the world is shown, whose screens and panels the styles are worth learning from, not the login screen's.
    void learnStyles() { learnsStyles_ = true; }
    /// How many styles it has learnt: those of which the screens shown so far had many glyphs rasterised as they
    /// were drawn, whose common characters it then rasterises in spare time as it does the common styles', in the
    /// room left on the page in use.
    size_t getLearntStyleCount() const { return learnt_.size(); }

private:
    /// The part of a glyph's key that is its style in pixels: its size, outline and weight.
    using PixelStyle = uint32_t;

    static uint64_t keyOf(char32_t character, const GlyphStyle& style, float pixelScale);
    const Glyph& glyphOf(uint64_t key);
    /// Counts a glyph rasterised as it was drawn, and learns its style when it has had enough of them.
    void countOnDemand(uint64_t key);
    /// Rasterises in spare time the common characters in the styles learnt, a character of each in turn, so that they
    /// share the room left on the page in use, until it is full.
    void prepareLearnt();
    /// The common characters in the common styles that the limit leaves, as many as `prepareWhenIdle` rasterises.
    size_t commonCount() const;
    /// Rasterises in spare time those of them that are not yet, from where it stopped.
    void prepareCommon();
    /// Whether the glyph's picture goes onto the last page, neither starting a page nor going past one.
    bool fitsOnLastPage(const AlphaImage& image) const;
    /// The glyph of a key, grown by its outline and weight, inside a clear ring; the solid square of its own key.
    Shape draw(uint64_t key);
    Glyph pack(uint64_t key, Shape glyph);
    /// A new last page; the first begins with the solid square.
    void startPage();
    /// Lets go of the pages after the first that have not been wanted for long, and of their glyphs; answers whether
    /// it let any go.
    bool letGoUnusedPages();

    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::map<int, FontFace> faces_;
    std::vector<std::unique_ptr<GlyphPage>> pages_;
    /// On the first page, while there is one.
    Glyph solid_;
    int rowTop_ = 0;
    int rowHeight_ = 0;
    int rowUsed_ = 0;
    uint64_t generation_;
    /// Frames counted by `trim`.
    uint64_t frame_ = 0;
    std::function<float()> pixelScale_;
    std::function<Canvas&()> canvas_;
    /// Asked for ahead, the first first.
    std::deque<std::pair<char32_t, GlyphStyle>> wanted_;
    Owner idle_;
    /// How many of the common characters in their styles, counted style after style, are rasterised.
    size_t commonDone_ = 0;
    size_t commonStyles_ = ALL_COMMON_STYLES;
    Owner wantedIdle_;
    /// Rasterised by `get` as they were drawn, by style; not those of the preparation in spare time.
    std::unordered_map<PixelStyle, int> onDemand_;
    /// A style learnt, and how many of the common characters, the commonest first, are rasterised in it.
    struct Learnt {
        PixelStyle style;
        size_t done = 0;
    };
    /// The first learnt first.
    std::vector<Learnt> learnt_;
    bool learning_ = false;
    bool learnsStyles_ = false;
    /// The styles learnt filled the page in use: no more are learnt.
    bool pageFull_ = false;
    bool preparing_ = false;
    Owner learntIdle_;
};
