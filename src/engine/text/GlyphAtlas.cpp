#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <atomic>

#include "engine/IdleWork.h"
#include "engine/text/CommonGlyphs.h"
#include "engine/text/GameFont.h"

namespace {

constexpr int PAGE_SIDE = 1024;
constexpr size_t MOST_PAGES = 8;
constexpr size_t MOST_FACES = 64;
constexpr int LARGEST_SIZE = 400;
constexpr int WIDEST_OUTLINE = 16;
/// Glyphs rasterised in spare time between two uploads of their pages.
constexpr size_t IDLE_UPLOAD_EVERY = 16;
/// Glyphs of one style rasterised as they were drawn, outside the preparation in spare time, after which the common
/// characters are rasterised in that style too: the screens that were shown use it, and the panels that open over
/// them may. A screen's own few words stay under it.
constexpr int LEARNT_AFTER = 16;
/// At most so many styles learnt, and only in the room left on the page in use: a page more would hold 4 MiB.
constexpr size_t MOST_LEARNT = 3;
/// The first page, which the common characters fill, starts with half its square and room to grow to the whole where
/// it lies: each growth has every kept tree painted again, so it grows once at most. A later page holds what the pages
/// before had no room for, often a few rare characters that a chat line or a name brought: it starts with a row of
/// the names' glyphs and holds no more memory than they take, growing by a copy as it fills, the rows doubling up to
/// an eighth of the square and then growing by an eighth (`GlyphPage::growToHold`). (It started with 128 rows, half a
/// megabyte for the few glyphs of a map's names, kept as long as the map shows them.)
constexpr GlyphPage::Start FIRST_PAGE{.rows = PAGE_SIDE / 2, .roomToGrow = true};
constexpr GlyphPage::Start LATER_PAGE{.rows = PAGE_SIDE / 32};
/// Clear pixels round a glyph's texels, inside its picture: what lies between the glyphs on a page is never written,
/// and smoothing at a glyph's edge reaches only its own ring.
constexpr int RING = 1;
/// The solid square's key, of no character: past the last code point.
constexpr uint64_t SOLID_KEY = uint64_t{0x110000} << 32;
/// Its side, white texels round the middle one.
constexpr int SOLID_SIDE = 3;

/// A square of opaque white inside the clear ring.
GlyphAtlas::Shape solidSquare() {
    AlphaImage square(SOLID_SIDE + 2 * RING, SOLID_SIDE + 2 * RING);
    for (int y = RING; y < RING + SOLID_SIDE; ++y) std::fill_n(square.at(RING, y), SOLID_SIDE, 255);
    return {std::move(square), 0, 0};
}

/// The glyph spread by `radius` pixels all round and `weight` more to the right, inside a clear border that keeps
/// smoothing from reaching its neighbours on the page, and the ring round that: its alpha alone, since it is white.
GlyphAtlas::Shape grown(const FontFace::Glyph& glyph, int radius, int weight) {
    const Image& ink = glyph.image;
    const int margin = radius + 1 + RING;
    AlphaImage result(ink.width + 2 * margin + weight, ink.height + 2 * margin);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius + weight; ++dx) {
            const int beyond = dx < 0 ? dx : std::max(dx - weight, 0);
            const auto strength = static_cast<int>(256 * std::clamp(radius + 1 - std::hypot(beyond, dy), 0.0, 1.0));
            for (int y = 0; y < ink.height; ++y) {
                const uint8_t* from = ink.at(0, y) + 3;
                uint8_t* to = result.at(margin + dx, margin + dy + y);
                for (int x = 0; x < ink.width; ++x) to[x] = std::max<int>(to[x], from[4 * x] * strength >> 8);
            }
        }
    }
    return {std::move(result), glyph.left - margin, glyph.top + margin};
}

/// Marks the glyphs rasterised meanwhile as prepared ahead, not drawn.
class Preparing {
public:
    explicit Preparing(bool& flag) : flag_(flag) { flag_ = true; }
    ~Preparing() { flag_ = false; }
    Preparing(const Preparing&) = delete;
    Preparing& operator=(const Preparing&) = delete;

private:
    bool& flag_;
};

uint64_t nextGeneration() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace

GlyphAtlas::GlyphAtlas() : generation_(nextGeneration()) {}

uint64_t GlyphAtlas::keyOf(char32_t character, const GlyphStyle& style, float pixelScale) {
    const auto pixels = [pixelScale](int units, int most) {
        return static_cast<int>(std::clamp(units * pixelScale + 0.5f, 1.f, static_cast<float>(most)));
    };
    const int size = pixels(style.fontSize, LARGEST_SIZE);
    const int outline = style.outline > 0 ? pixels(style.outline, WIDEST_OUTLINE) : 0;
    return uint64_t{character} << 32 | size << 16 | outline << 1 | style.bold;
}

bool GlyphAtlas::isPrepared(char32_t character, const GlyphStyle& style) const {
    return pixelScale_ && glyphs_.contains(keyOf(character, style, pixelScale_()));
}

const GlyphAtlas::Glyph& GlyphAtlas::get(char32_t character, const GlyphStyle& style, float pixelScale) {
    return glyphOf(keyOf(character, style, pixelScale));
}

const GlyphAtlas::Glyph& GlyphAtlas::glyphOf(uint64_t key) {
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) {
        if (found->second.page) found->second.page->markWanted(frame_);
        return found->second;
    }
    if (learnsStyles_ && !preparing_) countOnDemand(key);
    Shape glyph = draw(key);
    return glyphs_[key] = glyph.image.empty() ? Glyph() : pack(key, std::move(glyph));
}

void GlyphAtlas::countOnDemand(uint64_t key) {
    const auto style = static_cast<PixelStyle>(key);
    if (++onDemand_[style] != LEARNT_AFTER || learnt_.size() >= MOST_LEARNT || pageFull_ || !pixelScale_) return;
    // Those prepared from the start are not learnt again: what is missing of them is rare characters.
    const float scale = pixelScale_();
    if (std::ranges::any_of(commonGlyphStyles(), [&](const GlyphStyle& common) {
            return static_cast<PixelStyle>(keyOf(0, common, scale)) == style;
        })) {
        return;
    }
    learnt_.push_back({style});
    if (!learning_) prepareLearnt();
}

void GlyphAtlas::prepareLearnt() {
    learntIdle_.restartLife();
    learning_ = true;
    IdleWork::add(learntIdle_, [this] {
        const std::u32string& characters = commonCharacters();
        for (size_t step = 0; step < IDLE_UPLOAD_EVERY && !pageFull_; ++step) {
            // The style with the fewest done, the first learnt of those.
            const auto next = std::ranges::min_element(learnt_, {}, &Learnt::done);
            if (next == learnt_.end() || next->done == characters.size()) break;
            const uint64_t key = uint64_t{characters[next->done++]} << 32 | next->style;
            if (glyphs_.contains(key)) continue;
            Shape glyph = draw(key);
            if (!glyph.image.empty() && !fitsOnLastPage(glyph.image)) {
                pageFull_ = true;
            } else {
                glyphs_[key] = glyph.image.empty() ? Glyph() : pack(key, std::move(glyph));
            }
        }
        for (const auto& page : pages_) page->upload(canvas_(), false);
        learning_ = !pageFull_ &&
                    std::ranges::any_of(learnt_, [&](const Learnt& each) { return each.done < characters.size(); });
        return learning_;
    });
}

const GlyphAtlas::Glyph& GlyphAtlas::solid() {
    if (pages_.empty()) startPage();
    solid_.page->markWanted(frame_);
    return solid_;
}

GlyphAtlas::Shape GlyphAtlas::draw(uint64_t key) {
    if (key == SOLID_KEY) return solidSquare();
    const auto character = static_cast<char32_t>(key >> 32);
    const auto size = static_cast<int>(key >> 16 & 0xffff), outline = static_cast<int>(key >> 1 & 0x7fff);
    const FontFace& face = faces_.try_emplace(size, gameFontFiles(), size).first->second;
    const FontFace::Glyph plain = character > U' ' ? face.rasterise(character) : FontFace::Glyph();
    const int weight = (key & 1) != 0 ? 1 + size / 40 : 0;
    return plain.image.empty() ? Shape() : grown(plain, outline, weight);
}

bool GlyphAtlas::fitsOnLastPage(const AlphaImage& image) const {
    if (pages_.empty()) return false;
    if (rowUsed_ + image.width <= PAGE_SIDE) return rowTop_ + image.height <= PAGE_SIDE;
    return rowTop_ + rowHeight_ + image.height <= PAGE_SIDE;
}

GlyphAtlas::Glyph GlyphAtlas::pack(uint64_t key, Shape glyph) {
    AlphaImage& image = glyph.image;
    if (image.width > PAGE_SIDE || image.height > PAGE_SIDE) return {};
    if (rowUsed_ + image.width > PAGE_SIDE) {
        rowTop_ += rowHeight_;
        rowUsed_ = rowHeight_ = 0;
    }
    if (pages_.empty() || rowTop_ + image.height > PAGE_SIDE) startPage();
    const Rect texels(rowUsed_ + RING, rowTop_ + RING, image.width - 2 * RING, image.height - 2 * RING);
    const Vec2 offset(glyph.left + RING, glyph.top - image.height + RING);
    const int width = image.width, height = image.height;
    pages_.back()->add(key, std::move(image), rowUsed_, rowTop_);
    pages_.back()->markWanted(frame_);
    rowUsed_ += width;
    rowHeight_ = std::max(rowHeight_, height);
    return {pages_.back().get(), texels, offset};
}

void GlyphAtlas::startPage() {
    const bool first = pages_.empty();
    pages_.push_back(std::make_unique<GlyphPage>(PAGE_SIDE, first ? FIRST_PAGE : LATER_PAGE,
                                                 [this](uint64_t key) { return draw(key).image; }));
    rowTop_ = rowUsed_ = rowHeight_ = 0;
    if (first) solid_ = pack(SOLID_KEY, solidSquare());
}

size_t GlyphAtlas::getHeldBytes() const {
    size_t bytes = 0;
    for (const auto& page : pages_) bytes += page->getHeldBytes();
    return bytes;
}

bool GlyphAtlas::trim() {
    ++frame_;
    if (faces_.size() > MOST_FACES) faces_.clear();
    if (pages_.size() <= MOST_PAGES) return letGoUnusedPages();
    glyphs_.clear();
    pages_.clear();
    solid_ = {};
    generation_ = nextGeneration();
    return true;
}

bool GlyphAtlas::letGoUnusedPages() {
    const uint64_t generation = generation_;
    // The first holds the common characters, which every screen draws.
    for (size_t index = pages_.size(); index-- > 1;) {
        GlyphPage* const page = pages_[index].get();
        if (frame_ - page->getLastWanted() <= UNUSED_FRAMES) continue;
        std::erase_if(glyphs_, [page](const auto& glyph) { return glyph.second.page == page; });
        if (index + 1 == pages_.size()) {
            // The next glyph starts a page of its own; none goes onto the page before, which is full.
            rowTop_ = PAGE_SIDE;
            rowUsed_ = rowHeight_ = 0;
        }
        pages_.erase(pages_.begin() + static_cast<ptrdiff_t>(index));
        generation_ = nextGeneration();
    }
    return generation_ != generation;
}

void GlyphAtlas::prepareWhenIdle(std::function<float()> pixelScale, std::function<Canvas&()> canvas) {
    pixelScale_ = std::move(pixelScale);
    canvas_ = std::move(canvas);
    commonDone_ = 0;
    prepareCommon();
}

size_t GlyphAtlas::commonCount() const {
    return commonCharacters().size() * std::min(commonStyles_, commonGlyphStyles().size());
}

void GlyphAtlas::prepareCommon() {
    idle_.restartLife();
    if (commonDone_ >= commonCount()) return;
    IdleWork::add(idle_, [this] {
        const std::u32string& characters = commonCharacters();
        const std::vector<GlyphStyle>& styles = commonGlyphStyles();
        const size_t count = commonCount();
        const float scale = pixelScale_();
        {
            const Preparing preparing(preparing_);
            for (const size_t end = std::min(commonDone_ + IDLE_UPLOAD_EVERY, count); commonDone_ < end; ++commonDone_)
                get(characters[commonDone_ % characters.size()], styles[commonDone_ / characters.size()], scale);
        }
        for (const auto& page : pages_) page->upload(canvas_(), false);
        return commonDone_ < count;
    });
}

void GlyphAtlas::limitCommonStyles(size_t count) {
    commonStyles_ = count;
    // Those rasterised already stay; the rest wait until the limit is raised.
    if (pixelScale_) prepareCommon();
}

void GlyphAtlas::prepareAhead(std::u32string_view characters, const GlyphStyle& style) {
    if (!pixelScale_) return;
    const bool idle = wanted_.empty();
    // A screen shown again asks for its names again: each is wanted once, so that the queue cannot grow where frames
    // have no spare time to work it off.
    for (const char32_t character : characters) {
        const auto same = [&](const auto& want) {
            return want.first == character && want.second.fontSize == style.fontSize &&
                   want.second.outline == style.outline && want.second.bold == style.bold;
        };
        if (std::ranges::none_of(wanted_, same)) wanted_.emplace_back(character, style);
    }
    if (!idle || wanted_.empty()) return;
    wantedIdle_.restartLife();
    IdleWork::add(wantedIdle_, [this] {
        const float scale = pixelScale_();
        {
            const Preparing preparing(preparing_);
            for (size_t done = 0; done < IDLE_UPLOAD_EVERY && !wanted_.empty(); ++done) {
                get(wanted_.front().first, wanted_.front().second, scale);
                wanted_.pop_front();
            }
        }
        for (const auto& page : pages_) page->upload(canvas_(), false);
        return !wanted_.empty();
    });
}
