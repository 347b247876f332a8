#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/SpanPictures.h"
#include "platform/window/Canvas.h"
#include "platform/window/Spans.h"

namespace {

constexpr int PAGE_WIDTH = 64, PAGE_HEIGHT = 16;
constexpr int PICTURE_X = 5, PICTURE_Y = 3;  // not on a block's edge

/// The picture's place on a page of `pageWidth` x `pageHeight` shown at x, y, as a picture's corners are given:
/// bottom-left first.
Quad pictureAt(float x, float y, Color color, bool mirrored, float pageWidth, float pageHeight) {
    float left = PICTURE_X / pageWidth;
    float right = (PICTURE_X + PICTURE_WIDTH) / pageWidth;
    const float top = PICTURE_Y / pageHeight;
    const float bottom = (PICTURE_Y + PICTURE_HEIGHT) / pageHeight;
    if (mirrored) std::swap(left, right);
    const float width = PICTURE_WIDTH, height = PICTURE_HEIGHT;
    return {Vertex{x, y + height, color, left, bottom}, Vertex{x + width, y + height, color, right, bottom},
            Vertex{x + width, y, color, right, top}, Vertex{x, y, color, left, top}};
}

struct Case {
    const char* name;
    Color tint;
    bool mirrored;
    bool additive;
    PixelRect clip;
    int grownWidth = 0;  // if not 0, the picture is drawn from a page grown from the first to this width
};

class SpanDrawingTest : public testing::TestWithParam<Case> {};

// An upright picture at its own size is copied a run of a row at a time, leaving out what the page knows to be
// clear and copying what it knows to be opaque; the same picture cut into triangles is sampled pixel by pixel. Both
// must give the same bytes, however the picture is mirrored, tinted, blended or clipped, also after the page's
// pixels under the picture were pasted over.
TEST_P(SpanDrawingTest, ACopyThatSkipsTheClearPartsOfItsRowsShowsWhatEachPixelHolds) {
    const Case& given = GetParam();
    auto canvas = Canvas::createOffscreen(60, 12);
    auto page = canvas->createTexture(PAGE_WIDTH, PAGE_HEIGHT);
    page->paste(filled(PAGE_WIDTH, PAGE_HEIGHT, {250, 250, 250, 255}), 0, 0);
    page->paste(figure(), PICTURE_X, PICTURE_Y);
    float pageWidth = PAGE_WIDTH, pageHeight = PAGE_HEIGHT;
    if (given.grownWidth != 0) {
        page = canvas->createTexture(*page, given.grownWidth, 2 * PAGE_HEIGHT);
        pageWidth = static_cast<float>(given.grownWidth);
        pageHeight = 2 * PAGE_HEIGHT;
    }

    const auto draw = [&](bool asTriangles) {
        canvas->clear({20, 40, 60, 255});
        canvas->setClip(given.clip);
        const Quad quad = pictureAt(9, 4, given.tint, given.mirrored, pageWidth, pageHeight);
        if (!asTriangles) {
            canvas->draw({&quad, 1}, page.get(), given.additive);
        } else {
            const auto& [a, b, c, d] = quad;
            const Quad halves[] = {{a, b, c, c}, {a, c, d, d}};
            canvas->draw(halves, page.get(), given.additive);
        }
        return canvas->readPixels();
    };
    const Image copied = draw(false), sampled = draw(true);
    ASSERT_EQ(copied.bytes.size(), sampled.bytes.size());
    EXPECT_TRUE(copied.bytes == sampled.bytes);
    // The picture shows: something of it differs from the background.
    EXPECT_FALSE(copied.bytes == filled(60, 12, {20, 40, 60, 255}).bytes);
}

constexpr PixelRect WHOLE{0, 0, 60, 12};

INSTANTIATE_TEST_SUITE_P(
    Pictures, SpanDrawingTest,
    testing::Values(Case{"Plain", {255, 255, 255, 255}, false, false, WHOLE},
                    Case{"Mirrored", {255, 255, 255, 255}, true, false, WHOLE},
                    Case{"Faded", {160, 160, 160, 160}, false, false, WHOLE},
                    Case{"TintedAndMirrored", {255, 120, 40, 200}, true, false, WHOLE},
                    Case{"AddedLight", {255, 255, 255, 255}, true, true, WHOLE},
                    Case{"CutByAClipMidBlock", {255, 255, 255, 255}, false, false, {14, 5, 19, 3}},
                    Case{"MirroredAndCut", {255, 255, 255, 255}, true, false, {23, 0, 17, 12}},
                    Case{"FromAPageGrownDown", {255, 255, 255, 255}, false, false, WHOLE, PAGE_WIDTH},
                    Case{"FromAPageGrownWider", {255, 255, 255, 255}, true, false, WHOLE, PAGE_WIDTH + 11}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace

namespace {

// A page made to grow takes its new height where it lies, copying nothing: grown, pasted into its new rows and shrunk
// again, it must draw what a page copied to each height draws, its old rows' pixels and blocks kept; past the rows it
// has room for it is copied.
TEST(SpanDrawingTest, APageMadeToGrowGrowsAndShrinksInPlaceAndDrawsWhatACopyDraws) {
    auto canvas = Canvas::createOffscreen(PAGE_WIDTH, 4 * PAGE_HEIGHT);
    const auto drawn = [&](CanvasTexture& page, int height) {
        const Color white{255, 255, 255, 255};
        const auto width = static_cast<float>(PAGE_WIDTH), bottom = static_cast<float>(height);
        const Quad whole{Vertex{0, bottom, white, 0, 1}, Vertex{width, bottom, white, 1, 1},
                         Vertex{width, 0, white, 1, 0}, Vertex{0, 0, white, 0, 0}};
        canvas->clear({20, 40, 60, 255});
        canvas->draw({&whole, 1}, &page, false);
        return canvas->readPixels().bytes;
    };
    // Rows that nothing has pasted over may hold anything: each state is filled whole first.
    const auto pasteBoth = [](CanvasTexture& a, CanvasTexture& b, const Image& part, int x, int y) {
        a.paste(part, x, y);
        b.paste(part, x, y);
    };
    auto growing = canvas->createGrowingTexture(PAGE_WIDTH, PAGE_HEIGHT, 2 * PAGE_HEIGHT);
    auto copied = canvas->createTexture(PAGE_WIDTH, PAGE_HEIGHT);
    pasteBoth(*growing, *copied, filled(PAGE_WIDTH, PAGE_HEIGHT, {0, 0, 0, 0}), 0, 0);
    pasteBoth(*growing, *copied, figure(), PICTURE_X, PICTURE_Y);
    const CanvasTexture* const made = growing.get();

    growing = canvas->resized(std::move(growing), PAGE_WIDTH, 2 * PAGE_HEIGHT);
    copied = canvas->resized(std::move(copied), PAGE_WIDTH, 2 * PAGE_HEIGHT);
    EXPECT_EQ(growing.get(), made) << "grown in place";
    EXPECT_EQ(growing->getHeldBytes(), size_t{4} * PAGE_WIDTH * 2 * PAGE_HEIGHT);
    pasteBoth(*growing, *copied, filled(PAGE_WIDTH, PAGE_HEIGHT, {250, 250, 250, 255}), 0, PAGE_HEIGHT);
    pasteBoth(*growing, *copied, figure(), PICTURE_X, PAGE_HEIGHT + PICTURE_Y);
    const auto grown = drawn(*growing, 2 * PAGE_HEIGHT);
    EXPECT_TRUE(grown == drawn(*copied, 2 * PAGE_HEIGHT));

    growing = canvas->resized(std::move(growing), PAGE_WIDTH, PAGE_HEIGHT);
    copied = canvas->resized(std::move(copied), PAGE_WIDTH, PAGE_HEIGHT);
    EXPECT_EQ(growing.get(), made) << "shrunk in place";
    EXPECT_TRUE(drawn(*growing, PAGE_HEIGHT) == drawn(*copied, PAGE_HEIGHT));
    growing = canvas->resized(std::move(growing), PAGE_WIDTH, 2 * PAGE_HEIGHT);
    growing->paste(filled(PAGE_WIDTH, PAGE_HEIGHT, {250, 250, 250, 255}), 0, PAGE_HEIGHT);
    growing->paste(figure(), PICTURE_X, PAGE_HEIGHT + PICTURE_Y);
    EXPECT_TRUE(drawn(*growing, 2 * PAGE_HEIGHT) == grown) << "the rows given back, grown and pasted again";

    growing = canvas->resized(std::move(growing), PAGE_WIDTH, 4 * PAGE_HEIGHT);
    EXPECT_NE(growing.get(), made) << "copied past its room";
    const auto copiedTall = drawn(*growing, 4 * PAGE_HEIGHT);
    EXPECT_TRUE(std::equal(grown.begin(), grown.begin() + grown.size() / 2, copiedTall.begin()));
}

// A picture converted on a decoding thread is taken over as it stands: it must draw the same bytes, its clear and
// opaque blocks included, as the one that the canvas converts itself.
TEST(SpanDrawingTest, APictureConvertedAheadDrawsAsOneConvertedByTheCanvas) {
    auto canvas = Canvas::createOffscreen(60, 12);
    const Image picture = figure();
    SoftwarePicture converted;
    std::thread([&] { converted = SoftwarePicture(picture); }).join();
    ASSERT_FALSE(converted.empty());
    EXPECT_EQ(converted.getWidth(), PICTURE_WIDTH);
    EXPECT_EQ(converted.getHeight(), PICTURE_HEIGHT);

    const auto draw = [&](CanvasTexture* texture) {
        canvas->clear({20, 40, 60, 255});
        constexpr Color WHITE{255, 255, 255, 255};
        constexpr float LEFT = 9, TOP = 4, RIGHT = LEFT + PICTURE_WIDTH, BOTTOM = TOP + PICTURE_HEIGHT;
        const Quad quad{Vertex{LEFT, BOTTOM, WHITE, 0, 1}, Vertex{RIGHT, BOTTOM, WHITE, 1, 1},
                        Vertex{RIGHT, TOP, WHITE, 1, 0}, Vertex{LEFT, TOP, WHITE, 0, 0}};
        canvas->draw({&quad, 1}, texture, false);
        return canvas->readPixels();
    };
    const uint64_t pastes = canvas->getPasteCount();
    auto ahead = canvas->createTexture(std::move(converted));
    ASSERT_NE(ahead, nullptr);
    EXPECT_GT(canvas->getPasteCount(), pastes);  // counted among the pastes
    auto own = canvas->createTexture(picture);
    EXPECT_TRUE(draw(ahead.get()).bytes == draw(own.get()).bytes);
    EXPECT_EQ(canvas->createTexture(SoftwarePicture()), nullptr);
}

}  // namespace

namespace {

/// Pictures at their own size and scaled, up and down, across, downwards and both, mirrored, tinted, faded, shaded
/// and added, and colours filled and blended, every one of a width that is no multiple of four or eight and cut by
/// clips that begin and end inside a vector's pixels.
constexpr std::array<PixelRect, 3> MIXED_CLIPS{PixelRect{0, 0, 90, 40}, PixelRect{5, 1, 71, 35},
                                               PixelRect{13, 4, 49, 27}};

Image drawnMix(Canvas& canvas, CanvasTexture& figures, CanvasTexture& stripes,
               std::span<const PixelRect> clips = MIXED_CLIPS) {
    constexpr Color WHITE{255, 255, 255, 255};
    canvas.clear({20, 40, 60, 255});
    struct Shown {
        PixelRect to;
        Color color;
        std::array<float, 4> region;  // left, top, right, bottom of the picture
        bool additive = false;
        bool ofStripes = false;
    };
    const float left = static_cast<float>(PICTURE_X) / PAGE_WIDTH, top = static_cast<float>(PICTURE_Y) / PAGE_HEIGHT;
    const float right = static_cast<float>(PICTURE_X + PICTURE_WIDTH) / PAGE_WIDTH;
    const float bottom = static_cast<float>(PICTURE_Y + PICTURE_HEIGHT) / PAGE_HEIGHT;
    const Shown shapes[] = {
        {{3, 2, PICTURE_WIDTH, PICTURE_HEIGHT}, WHITE, {left, top, right, bottom}},
        {{41, 3, PICTURE_WIDTH, PICTURE_HEIGHT}, WHITE, {right, top, left, bottom}},
        {{5, 9, PICTURE_WIDTH, PICTURE_HEIGHT}, {160, 160, 160, 160}, {left, top, right, bottom}},
        {{44, 10, PICTURE_WIDTH, PICTURE_HEIGHT}, {255, 120, 40, 200}, {right, top, left, bottom}},
        {{20, 6, PICTURE_WIDTH, PICTURE_HEIGHT}, WHITE, {left, top, right, bottom}, true},
        {{2, 17, 71, 23}, WHITE, {left, top, right, bottom}},                // stretched both ways
        {{30, 15, 53, 7}, {90, 200, 255, 230}, {right, top, left, bottom}},  // mirrored, across and a little down
        {{7, 27, 19, 3}, WHITE, {0.05f, 0.1f, 0.93f, 0.8f}, false, true},    // shrunk
        {{50, 21, 29, 17}, WHITE, {0.2f, 0.6f, 0.2f + 29.f / 40, 0.8f}, false, true},   // only downwards
        {{11, 30, 45, 9}, {255, 255, 255, 140}, {0.1f, 0.9f, 0.7f, 0.2f}, true, true},  // added, upside down
    };
    for (const PixelRect& clip : clips) {
        canvas.setClip(clip);
        for (const Shown& shape : shapes) {
            const auto& [l, t, r, b] = shape.region;
            const Quad quad = shown(shape.to, shape.color, l, t, r, b);
            canvas.draw({&quad, 1}, shape.ofStripes ? &stripes : &figures, shape.additive);
        }
        const Quad glow = shown({9, 13, 67, 11}, {250, 180, 60, 90});
        canvas.draw({&glow, 1}, nullptr, false);
        canvas.draw({&glow, 1}, nullptr, true);
        const Quad shade = shown({1, 1, 30, 37}, {0, 0, 0, 128});
        canvas.draw({&shade, 1}, nullptr, false);
    }
    return canvas.readPixels();
}

/// The mix drawn in `clips` eight, four and one pixel at a time must be the same to the byte; answers the picture
/// drawn one pixel at a time.
Image expectEveryWidthDrawsTheMixAlike(std::span<const PixelRect> clips) {
    auto canvas = Canvas::createOffscreen(90, 40);
    auto figures = canvas->createTexture(PAGE_WIDTH, PAGE_HEIGHT);
    figures->paste(filled(PAGE_WIDTH, PAGE_HEIGHT, {250, 250, 250, 255}), 0, 0);
    figures->paste(figure(), PICTURE_X, PICTURE_Y);
    auto stripes = canvas->createTexture(opaqueStripes(40, 40));
    const auto drawnWith = [&](spans::Vectors most) {
        const spans::NarrowerVectors narrower(most);
        return drawnMix(*canvas, *figures, *stripes, clips);
    };
    Image one = drawnWith(spans::Vectors::NONE);
    for (const spans::Vectors vectors : {spans::Vectors::FOUR, spans::Vectors::EIGHT}) {
        EXPECT_TRUE(drawnWith(vectors).bytes == one.bytes) << static_cast<int>(vectors);
    }
    return one;
}

// Drawing eight pixels at a time, four, or one, every pixel is worked out alike: the pictures are the same to the
// byte, whatever is left over at the end of a run.
TEST(SpanDrawingTest, EveryWidthOfVectorsDrawsTheSamePicture) {
    const Image one = expectEveryWidthDrawsTheMixAlike(MIXED_CLIPS);
    EXPECT_FALSE(one.bytes == filled(90, 40, {20, 40, 60, 255}).bytes);
}

// A run that is no multiple of the vector's width ends in a vector that lies over the one before it, worked out from
// what lay under both before either was written: runs of every length from one pixel to past two vectors, cut out of
// the mix by columns that begin at every place within a vector, must draw what one pixel at a time draws.
TEST(SpanDrawingTest, RunsOfEveryLengthDrawAsOnePixelAtATimeDrawsThem) {
    std::vector<PixelRect> columns;
    for (int width = 1; width <= 19; ++width) {
        for (int left = 0; left < 8; ++left) columns.push_back({4 + left + 3 * width, 0, width, 40});
    }
    expectEveryWidthDrawsTheMixAlike(columns);
}

// A pasted row is converted eight, four or one pixel at a time: every value of each colour under every alpha, and
// rows of every length to past two vectors, give the words that `premultiplied` gives, and nothing past the row.
TEST(SpanDrawingTest, EveryWidthConvertsEveryColourUnderEveryAlphaAsOnePixelAtATime) {
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> expected;
    for (int value = 0; value < 256; ++value) {
        for (int alpha = 0; alpha < 256; ++alpha) {
            const Color color{uint8_t(value), uint8_t(255 - value), uint8_t(value * 7), uint8_t(alpha)};
            bytes.insert(bytes.end(), {color.r, color.g, color.b, color.a});
            expected.push_back(spans::premultiplied(color));
        }
    }
    constexpr uint32_t UNTOUCHED = 0xDEADBEEF;
    for (const spans::Vectors vectors : {spans::Vectors::NONE, spans::Vectors::FOUR, spans::Vectors::EIGHT}) {
        const spans::NarrowerVectors narrower(vectors);
        std::vector<uint32_t> all(expected.size());
        spans::premultiplyRow(all.data(), bytes.data(), static_cast<int>(all.size()));
        EXPECT_TRUE(all == expected) << static_cast<int>(vectors);
        for (int count = 1; count <= 19; ++count) {
            constexpr int FROM = 1001;
            std::vector<uint32_t> row(count + 1, UNTOUCHED);
            spans::premultiplyRow(row.data(), bytes.data() + 4 * FROM, count);
            EXPECT_TRUE(std::equal(row.begin(), row.begin() + count, expected.begin() + FROM))
                << static_cast<int>(vectors) << ", " << count;
            EXPECT_EQ(row[count], UNTOUCHED) << static_cast<int>(vectors) << ", " << count;
        }
    }
}

// A scaled copy keeps the source rows that it has mixed across for the rows after them, and its rows and columns from
// one copy to the next: drawn a row at a time, or in narrow columns after wide ones, each piece beginning afresh, it
// must give the picture of drawing it whole. Small copies are kept scaled; those over 256 by 256 are scaled as drawn.
TEST(SpanDrawingTest, AScaledPictureCutIntoRowsOrColumnsIsThePictureDrawnWhole) {
    struct Scene {
        int width, height;
        std::vector<Quad> quads;
    };
    const std::array<Scene, 2> scenes{Scene{64,
                                            48,
                                            {shown({2, 3, 59, 41}, {255, 255, 255, 255}, 0.2f, 0.1f, 0.45f, 0.35f),
                                             shown({9, 1, 45, 46}, {255, 200, 100, 180}, 0.9f, 0.8f, 0.1f, 0.3f),
                                             shown({0, 20, 64, 7}, {255, 255, 255, 255}, 0, 0.5f, 1, 0.9f)}},
                                      Scene{300,
                                            280,
                                            {shown({3, 2, 290, 270}, {255, 255, 255, 255}, 0.2f, 0.1f, 0.45f, 0.35f),
                                             shown({11, 5, 280, 260}, {255, 200, 100, 180}, 0.9f, 0.8f, 0.1f, 0.3f)}}};
    for (const auto& [width, height, quads] : scenes) {
        auto canvas = Canvas::createOffscreen(width, height);
        auto stripes = canvas->createTexture(opaqueStripes(40, 40));
        const auto draw = [&](const std::vector<PixelRect>& pieces) {
            canvas->clear({20, 40, 60, 255});
            for (const Quad& quad : quads) {
                for (const PixelRect& piece : pieces) {
                    canvas->setClip(piece);
                    canvas->draw({&quad, 1}, stripes.get(), false);
                }
            }
            return canvas->readPixels();
        };
        std::vector<PixelRect> rows, columns;
        for (int y = 0; y < height; ++y) rows.push_back({0, y, width, 1});
        for (int x = 0; x < width; x += 5) columns.push_back({x, 0, 5, height});
        const Image whole = draw({{0, 0, width, height}});
        EXPECT_TRUE(draw(rows).bytes == whole.bytes) << width;
        EXPECT_TRUE(draw(columns).bytes == whole.bytes) << width;
        EXPECT_TRUE(draw({{0, 0, width, height}}).bytes == whole.bytes) << width;
    }
}

// A small scaled picture is kept scaled from one frame to the next, before it is tinted and blended. Drawn again in a
// later frame, tinted, shaded or added, or after the page under it was pasted over, on a page in one piece or of
// pastes, it must show what a fresh canvas draws from the page as it is then.
TEST(SpanDrawingTest, AScaledPictureKeptFromAnEarlierFrameShowsWhatItsPageHoldsNow) {
    constexpr int WIDTH = 64, HEIGHT = 48, SIDE = 40;
    constexpr Color WHITE{255, 255, 255, 255};
    struct Change {
        const char* name;
        bool ofPastes;
        bool pastedOver;
        Color top, bottom;
        bool additive = false;
    };
    const Change changes[] = {
        {"drawn again", false, false, WHITE, WHITE},
        {"tinted and shaded", false, false, {255, 120, 40, 200}, {90, 200, 255, 230}},
        {"added", true, false, {255, 255, 255, 140}, {255, 255, 255, 140}, true},
        {"its page pasted over", false, true, WHITE, WHITE},
        {"its page of pastes pasted over within the paste", true, true, WHITE, WHITE},
        {"pasted over, then tinted", true, true, {160, 160, 160, 160}, {160, 160, 160, 160}},
    };
    const Image changed = filled(9, 7, {10, 250, 90, 255});
    const auto pageOf = [&](Canvas& canvas, const Change& change) {
        auto page = change.ofPastes ? canvas.createTextureOfPastes(SIDE, SIDE) : canvas.createTexture(SIDE, SIDE);
        page->paste(opaqueStripes(SIDE, SIDE), 0, 0);
        return page;
    };
    const auto drawn = [&](Canvas& canvas, CanvasTexture& page, Color top, Color bottom, bool additive) {
        canvas.clear({20, 40, 60, 255});
        for (Quad quad : {shown({2, 3, 59, 41}, WHITE, 0.1f, 0.1f, 0.45f, 0.35f),        // stretched both ways
                          shown({9, 1, 45, 46}, WHITE, 0.9f, 0.8f, 0.1f, 0.3f),          // mirrored both ways
                          shown({0, 20, 64, 7}, WHITE, 0, 0.1f, 1, 0.4f),                // across, and a little down
                          shown({40, 30, 19, 13}, WHITE, 0.05f, 0.05f, 0.95f, 0.9f)}) {  // shrunk
            quad[0].color = quad[1].color = bottom;
            quad[2].color = quad[3].color = top;
            canvas.draw({&quad, 1}, &page, additive);
        }
        return canvas.readPixels();
    };
    for (const Change& change : changes) {
        auto canvas = Canvas::createOffscreen(WIDTH, HEIGHT);
        auto page = pageOf(*canvas, change);
        const Image first = drawn(*canvas, *page, WHITE, WHITE, false);
        if (change.pastedOver) page->paste(changed, 5, 6);
        const Image again = drawn(*canvas, *page, change.top, change.bottom, change.additive);

        auto fresh = Canvas::createOffscreen(WIDTH, HEIGHT);
        auto freshPage = pageOf(*fresh, change);
        if (change.pastedOver) freshPage->paste(changed, 5, 6);
        EXPECT_TRUE(again.bytes == drawn(*fresh, *freshPage, change.top, change.bottom, change.additive).bytes)
            << change.name;
        if (change.pastedOver) EXPECT_FALSE(again.bytes == first.bytes) << change.name;
    }
}

// Each page stamps its small scaled copies with its own number and count of pastes, so that a paste onto one page lets
// go only of what was kept of that page. Two pages drawn scaled in one frame, then one of them pasted over, or let go
// and made again with other pixels (outside the sanitizers most often in the memory that it let go of): the next frame
// must show what a fresh canvas draws from the pages as they are then. With every copy given the last page's stamp,
// the first page's paste is not seen.
TEST(SpanDrawingTest, AScaledPictureKeptOfOnePageShowsWhatItHoldsWhateverAnotherPageDoes) {
    constexpr int WIDTH = 64, HEIGHT = 48, SIDE = 40;
    constexpr Color WHITE{255, 255, 255, 255};
    enum class Change { OTHER_PASTED_OVER, FIRST_PASTED_OVER, FIRST_MADE_AGAIN };
    constexpr std::array<const char*, 3> NAMES{"the other pasted over", "the first pasted over",
                                               "the first made again"};
    const Image changed = filled(9, 7, {10, 250, 90, 255}), other = filled(SIDE, SIDE, {240, 30, 200, 255});
    const auto pageOf = [&](Canvas& canvas, bool ofPastes, const Image& picture) {
        auto page = ofPastes ? canvas.createTextureOfPastes(SIDE, SIDE) : canvas.createTexture(SIDE, SIDE);
        page->paste(picture, 0, 0);
        return page;
    };
    const auto drawn = [&](Canvas& canvas, CanvasTexture& first, CanvasTexture& second) {
        canvas.clear({20, 40, 60, 255});
        const Quad stretched = shown({2, 3, 59, 41}, WHITE, 0.1f, 0.1f, 0.45f, 0.35f);
        const Quad shrunk = shown({40, 30, 19, 13}, WHITE, 0.05f, 0.05f, 0.95f, 0.9f);
        canvas.draw({&stretched, 1}, &first, false);
        canvas.draw({&shrunk, 1}, &second, false);
        return canvas.readPixels();
    };
    for (const bool ofPastes : {false, true}) {
        for (const Change change : {Change::OTHER_PASTED_OVER, Change::FIRST_PASTED_OVER, Change::FIRST_MADE_AGAIN}) {
            const std::string name =
                std::string(NAMES[static_cast<size_t>(change)]) + (ofPastes ? ", pages of pastes" : "");
            auto canvas = Canvas::createOffscreen(WIDTH, HEIGHT);
            auto first = pageOf(*canvas, ofPastes, opaqueStripes(SIDE, SIDE));
            auto second = pageOf(*canvas, ofPastes, opaqueStripes(SIDE, SIDE));
            const Image before = drawn(*canvas, *first, *second);
            auto fresh = Canvas::createOffscreen(WIDTH, HEIGHT);
            auto freshFirst = pageOf(*fresh, ofPastes, opaqueStripes(SIDE, SIDE));
            auto freshSecond = pageOf(*fresh, ofPastes, opaqueStripes(SIDE, SIDE));
            if (change == Change::OTHER_PASTED_OVER) {
                second->paste(changed, 5, 6);
                freshSecond->paste(changed, 5, 6);
            } else if (change == Change::FIRST_PASTED_OVER) {
                first->paste(changed, 5, 6);
                freshFirst->paste(changed, 5, 6);
            } else {
                first.reset();
                first = pageOf(*canvas, ofPastes, other);
                freshFirst = pageOf(*fresh, ofPastes, other);
            }
            const Image after = drawn(*canvas, *first, *second);
            EXPECT_TRUE(after.bytes == drawn(*fresh, *freshFirst, *freshSecond).bytes) << name;
            EXPECT_FALSE(after.bytes == before.bytes) << name;
        }
    }
}

}  // namespace

namespace {

/// Where the centre of pixel `index` of `to` falls among `from` source pixels, in 256ths of a pixel: the first of the
/// two that it lies between, and its share of the second.
std::pair<int, int> sampleAt(int index, int to, int from) {
    const int64_t at = ((2 * int64_t{index} + 1) * from * 256 / to - 256) / 2;
    if (at <= 0) return {0, 0};
    if (at / 256 >= from - 1) return {from - 1, 0};
    return {static_cast<int>(at / 256), static_cast<int>(at % 256)};
}

// A scaled copy of an opaque picture shows, at each pixel, the two source rows that its centre falls between each
// mixed across between the two columns that it falls between, and then the two mixed downwards, each channel rounded
// down at each step: however it is worked out, four or eight at a time, with rows mixed across kept for the rows
// after them.
TEST(SpanDrawingTest, AScaledPictureShowsItsSourceMixedAcrossAndThenDown) {
    constexpr int SIDE = 40, WIDTH = 90, HEIGHT = 60;
    const Image source = opaqueStripes(SIDE, SIDE);
    auto canvas = Canvas::createOffscreen(WIDTH, HEIGHT);
    auto stripes = canvas->createTexture(source);
    struct Scaling {
        PixelRect from, to;
    };
    for (const Scaling& scaling : {Scaling{{3, 5, 11, 7}, {2, 1, 83, 57}},   // both ways up
                                   Scaling{{0, 0, 40, 40}, {5, 7, 19, 13}},  // both ways down
                                   Scaling{{6, 2, 29, 9}, {1, 3, 29, 53}},   // only downwards
                                   Scaling{{6, 2, 9, 31}, {1, 3, 61, 31}},   // only across
                                   Scaling{{1, 20, 33, 3}, {0, 40, 90, 17}}}) {
        const auto& [from, to] = scaling;
        const auto fraction = [](int at) { return static_cast<float>(at) / SIDE; };
        const Quad quad = shown(to, {255, 255, 255, 255}, fraction(from.x), fraction(from.y),
                                fraction(from.x + from.width), fraction(from.y + from.height));
        canvas->clear({0, 0, 0, 255});
        canvas->draw({&quad, 1}, stripes.get(), false);
        const Image drawn = canvas->readPixels();
        const auto mixed = [](int a, int b, int share) { return (a * (256 - share) + b * share) >> 8; };
        int wrong = 0;
        for (int y = 0; y < to.height; ++y) {
            const auto [line, down] = sampleAt(y, to.height, from.height);
            for (int x = 0; x < to.width; ++x) {
                const auto [column, across] = sampleAt(x, to.width, from.width);
                const auto at = [&](int dy, int dx) { return source.at(from.x + column + dx, from.y + line + dy); };
                for (int channel = 0; channel < 3; ++channel) {
                    const auto rowMixed = [&](int dy) {
                        return across == 0 ? at(dy, 0)[channel] : mixed(at(dy, 0)[channel], at(dy, 1)[channel], across);
                    };
                    const int expected = down == 0 ? rowMixed(0) : mixed(rowMixed(0), rowMixed(1), down);
                    wrong += drawn.at(to.x + x, to.y + y)[channel] != expected;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "from " << from.width << " x " << from.height << " to " << to.width << " x "
                            << to.height;
    }
}

}  // namespace

namespace {

// A picture kept whole is read by its blocks, a stretch of blocks alike at a time, found eight blocks at a go: rows
// whose stretches of clear, opaque and mixed blocks are one to past two eights long, each row's kinds in another order,
// copied plain and mirrored under clips that begin and end inside a block and inside a stretch, must draw what the
// same copy draws blending every pixel of its rows.
TEST(SpanDrawingTest, LongStretchesOfBlocksAlikeDrawAsEveryPixelBlended) {
    constexpr int WIDTH = 301, HEIGHT = 6, BLOCK = spans::Coverage::BLOCK;
    constexpr int STRETCHES[] = {9, 1, 17, 8, 3, 12, 2, 16, 7, 1, 1, 10};
    std::vector<uint32_t> words(static_cast<size_t>(WIDTH) * HEIGHT);
    const spans::Pixels source{words.data(), WIDTH, HEIGHT, WIDTH};
    for (int y = 0; y < HEIGHT; ++y) {
        int stretch = 0, left = STRETCHES[0];
        for (int block = 0; block * BLOCK < WIDTH; ++block) {
            if (left-- == 0) left = STRETCHES[++stretch % std::size(STRETCHES)] - 1;
            const int kind = (stretch + y) % 3;  // clear, opaque, then mixed
            for (int x = block * BLOCK; x < std::min(WIDTH, (block + 1) * BLOCK); ++x) {
                const uint8_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint8_t>(60 + x % 7 * 20);
                *source.at(x, y) = spans::premultiplied({uint8_t(x), uint8_t(7 * y), 200, alpha});
            }
        }
    }
    std::vector<uint8_t> blocks(static_cast<size_t>(spans::Coverage::strideFor(WIDTH)) * HEIGHT);
    const spans::Coverage coverage{blocks.data(), spans::Coverage::strideFor(WIDTH)};
    coverage.update(source, {0, 0, WIDTH, HEIGHT});
    constexpr PixelRect CLIPS[] = {{0, 0, 320, HEIGHT}, {16, 0, 250, HEIGHT}, {83, 1, 141, 4}, {150, 0, 9, HEIGHT}};
    for (const PixelRect& clip : CLIPS) {
        for (const bool mirrored : {false, true}) {
            const auto drawn = [&](const spans::Coverage& read) {
                std::vector<uint32_t> screen(320 * HEIGHT);
                for (size_t i = 0; i < screen.size(); ++i)
                    screen[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u) >> 8;
                const spans::Pixels target{screen.data(), 320, HEIGHT, 320};
                spans::copy(target, {.clip = clip}, source,
                            {.from = {0, 0, WIDTH, HEIGHT},
                             .to = {11, 0, WIDTH, HEIGHT},
                             .flipX = mirrored,
                             .top = {255, 255, 255, 255},
                             .bottom = {255, 255, 255, 255}},
                            read);
                return screen;
            };
            EXPECT_TRUE(drawn(coverage) == drawn({})) << clip.x << " " << clip.width << " " << mirrored;
        }
    }
}

// A turned sliver is mostly outside its bounds, whose rows a triangle walks only where it lies: cut into two
// triangles along a diagonal, at every angle, in the screen and under a clip, each pixel whose centre lies inside it
// is blended once, those on the diagonal too, and none outside it is touched. Its corners lie on 64ths of a pixel, so
// that which side of an edge a centre lies on is worked out exactly here; those on an edge are passed over.
TEST(SpanDrawingTest, ATurnedSliverBlendsEachPixelInsideItOnceAndNoneOutside) {
    constexpr int WIDTH = 200, HEIGHT = 120;
    constexpr uint32_t UNDER = 0xFF000000;
    constexpr Color HALF{255, 255, 255, 128};
    const uint32_t once = 0xFF808080;
    const auto onGrid = [](double value) { return static_cast<float>(std::lround(value * 64) / 64.0); };
    int inside = 0;
    for (const PixelRect clip : {PixelRect{0, 0, WIDTH, HEIGHT}, PixelRect{37, 20, 101, 70}}) {
        for (int degrees = 0; degrees < 180; degrees += 7) {
            const double angle = degrees * 3.14159265358979 / 180, along = 75, across = 1.3;
            const double dx = std::cos(angle), dy = std::sin(angle);
            const auto corner = [&](double a, double b) {
                return Vertex{onGrid(100.3 + a * along * dx - b * across * dy),
                              onGrid(60.7 + a * along * dy + b * across * dx), HALF, 0, 0};
            };
            const std::array<Vertex, 4> quad{corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)};
            std::vector<uint32_t> screen(WIDTH * HEIGHT, UNDER);
            const spans::Pixels target{screen.data(), WIDTH, HEIGHT, WIDTH};
            const spans::Paint paint{.clip = clip};
            spans::triangle(target, paint, nullptr, quad[0], quad[1], quad[2]);
            spans::triangle(target, paint, nullptr, quad[0], quad[2], quad[3]);
            // In 128ths of a pixel, where every corner and centre is whole.
            const auto edge = [](const Vertex& from, const Vertex& to, int64_t x, int64_t y) {
                const auto at = [](float value) { return std::llround(value * 128); };
                return (at(to.x) - at(from.x)) * (y - at(from.y)) - (at(to.y) - at(from.y)) * (x - at(from.x));
            };
            const int64_t turn = edge(quad[0], quad[1], std::llround(quad[2].x * 128), std::llround(quad[2].y * 128));
            int wrong = 0;
            for (int y = 0; y < HEIGHT; ++y) {
                for (int x = 0; x < WIDTH; ++x) {
                    bool outside = x < clip.x || x >= clip.x + clip.width || y < clip.y || y >= clip.y + clip.height;
                    bool onAnEdge = false;
                    for (size_t i = 0; i < 4 && !outside; ++i) {
                        const int64_t side = edge(quad[i], quad[(i + 1) % 4], 128 * x + 64, 128 * y + 64);
                        outside = turn > 0 ? side < 0 : side > 0;
                        onAnEdge = onAnEdge || side == 0;
                    }
                    const uint32_t pixel = screen[static_cast<size_t>(y) * WIDTH + x];
                    if (outside) {
                        wrong += pixel != UNDER;
                    } else if (!onAnEdge) {
                        wrong += pixel != once;
                        ++inside;
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << degrees << " degrees, clip at " << clip.x;
        }
    }
    EXPECT_GT(inside, 10000);
}

}  // namespace

namespace {

/// A source part of 20 by 20 whose rows repeat, as a nine-slice's stretched middle's do.
struct Repeating {
    const char* name;
    Color (*at)(int x, int y);
};

const Repeating REPEATING[] = {
    {"one colour",
     [](int, int) {
         return Color{200, 120, 40, 255};
     }},
    {"one half-clear colour",
     [](int, int) {
         return Color{100, 60, 20, 128};
     }},
    {"a colour a row",
     [](int, int y) {
         return Color{uint8_t(10 * y), uint8_t(200 - 5 * y), 40, 255};
     }},
    {"a half-clear colour a row",
     [](int, int y) {
         return Color{90, uint8_t(9 * y), 30, uint8_t(100 + 7 * y)};
     }},
    {"every row the same",
     [](int x, int) {
         return Color{uint8_t(7 * x), 50, uint8_t(255 - 9 * x), 255};
     }},
    {"every row the same, half clear",
     [](int x, int) {
         return Color{uint8_t(7 * x), 50, 20, uint8_t(60 + 9 * x)};
     }},
};

/// The part at (0, 0) of a page, and beside it at (32, 0) the same but for one pixel of the row `otherRow`.
std::unique_ptr<CanvasTexture> repeatingPage(Canvas& canvas, const Repeating& part, int otherRow) {
    constexpr int SIDE = 20;
    Image alike(SIDE, SIDE), other(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            put(alike, x, y, part.at(x, y));
            put(other, x, y, part.at(x, y));
        }
    }
    put(other, 13, otherRow, {1, 2, 3, 255});
    auto page = canvas.createTexture(64, 32);
    page->paste(filled(64, 32, {0, 0, 0, 0}), 0, 0);
    page->paste(alike, 0, 0);
    page->paste(other, 32, 0);
    return page;
}

// A scaled copy of a source part whose rows are each of one colour, or all the same, draws its rows without mixing
// them from their source rows, and keeps no scaled picture of them. Stretched over 290 by 270 pixels (too large to
// keep scaled) or over 100 by 90 (small enough), plain, tinted, shaded, added or mirrored, and eight, four or one
// pixel at a time, the half of it whose source rows it reads must be to the byte that of the same part drawn the
// general way: the part beside it, which differs by one pixel in a source row that the half never reads.
TEST(SpanDrawingTest, AStretchedPartWhoseRowsRepeatDrawsWhatMixingItsRowsGives) {
    constexpr int WIDTH = 300, HEIGHT = 280;
    constexpr Color WHITE{255, 255, 255, 255};
    struct Way {
        const char* name;
        Color top, bottom;
        bool mirrored = false, additive = false;
    };
    const Way ways[] = {
        {"plain", WHITE, WHITE},
        {"tinted", {255, 120, 40, 200}, {255, 120, 40, 200}},
        {"shaded", {255, 120, 40, 200}, {90, 200, 255, 255}},
        {"added", {255, 255, 255, 140}, {255, 255, 255, 140}, false, true},
        {"mirrored both ways", WHITE, WHITE, true},
    };
    for (const PixelRect& to : {PixelRect{3, 2, 290, 270}, PixelRect{7, 5, 100, 90}}) {
        for (const Repeating& part : REPEATING) {
            for (const Way& way : ways) {
                for (const spans::Vectors vectors :
                     {spans::Vectors::NONE, spans::Vectors::FOUR, spans::Vectors::EIGHT}) {
                    SCOPED_TRACE(std::string(part.name) + ", " + way.name + ", " + std::to_string(to.width) +
                                 " wide, vectors " + std::to_string(int(vectors)));
                    const spans::NarrowerVectors narrower(vectors);
                    auto canvas = Canvas::createOffscreen(WIDTH, HEIGHT);
                    canvas->setBands(3);
                    // Mirrored, the top half of the copy reads the bottom half of the part.
                    auto page = repeatingPage(*canvas, part, way.mirrored ? 0 : 19);
                    const auto drawn = [&](float left) {
                        canvas->clear({20, 40, 60, 255});
                        canvas->setClip({0, 0, WIDTH, to.y + to.height / 2});
                        constexpr float SIDE = 20.f / 64, DOWN = 20.f / 32;
                        Quad quad = way.mirrored ? shown(to, WHITE, left + SIDE, DOWN, left, 0)
                                                 : shown(to, WHITE, left, 0, left + SIDE, DOWN);
                        quad[0].color = quad[1].color = way.bottom;
                        quad[2].color = quad[3].color = way.top;
                        canvas->draw({&quad, 1}, page.get(), way.additive);
                        return canvas->readPixels();
                    };
                    const Image repeating = drawn(0), mixed = drawn(0.5f);
                    EXPECT_TRUE(repeating.bytes == mixed.bytes);
                    EXPECT_FALSE(repeating.bytes == filled(WIDTH, HEIGHT, {20, 40, 60, 255}).bytes);
                }
            }
        }
    }
}

// What was found of a part's rows is kept under its page's stamp: after a paste that makes a part of one colour
// differ, drawn again in the same place, the copy must show what a fresh canvas draws from the page as it is then.
TEST(SpanDrawingTest, AStretchedPartOfOneColourPastedOverShowsWhatItHoldsNow) {
    constexpr int WIDTH = 300, HEIGHT = 280;
    const Quad quad = shown({3, 2, 290, 270}, {255, 255, 255, 255}, 0, 0, 20.f / 64, 20.f / 32);
    const auto drawn = [&](Canvas& canvas, CanvasTexture& page) {
        canvas.clear({20, 40, 60, 255});
        canvas.draw({&quad, 1}, &page, false);
        return canvas.readPixels();
    };
    const Image dot = filled(2, 3, {10, 250, 90, 255});
    auto canvas = Canvas::createOffscreen(WIDTH, HEIGHT);
    auto page = repeatingPage(*canvas, REPEATING[0], 0);
    const Image before = drawn(*canvas, *page);
    page->paste(dot, 7, 9);
    const Image after = drawn(*canvas, *page);

    auto fresh = Canvas::createOffscreen(WIDTH, HEIGHT);
    auto freshPage = repeatingPage(*fresh, REPEATING[0], 0);
    freshPage->paste(dot, 7, 9);
    EXPECT_TRUE(after.bytes == drawn(*fresh, *freshPage).bytes);
    EXPECT_FALSE(after.bytes == before.bytes);
}

}  // namespace
