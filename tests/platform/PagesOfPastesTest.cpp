#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/SpanPictures.h"
#include "platform/window/Canvas.h"
#include "platform/window/Spans.h"

namespace {

constexpr int PASTES_WIDTH = 256, PASTES_HEIGHT = 64;

/// A picture of clear, opaque and half-clear runs, different for each `seed`, with a ring of its own edge pixels
/// round it, as a page pastes a frame. From row to row the runs are as long as they are, twice as long, and half:
/// long mixed runs, opaque ones too short to copy as they are and clear gaps too short to leave out among them.
Image framedFigure(int width, int height, int seed) {
    Image image(width + 2, height + 2);
    for (int y = 0; y < height + 2; ++y) {
        for (int x = 0; x < width + 2; ++x) {
            const int column = std::clamp(x - 1, 0, width - 1), row = std::clamp(y - 1, 0, height - 1);
            const int along = row % 3 == 0 ? column : row % 3 == 1 ? column / 2 : column * 2;
            const int at = (along + 3 * row + seed) % 23;
            const Color color = at < 6    ? Color{0, 0, 0, 0}
                                : at < 15 ? Color{200, uint8_t(10 * column + seed), 40, 255}
                                : at < 19 ? Color{30, 220, uint8_t(5 * row), uint8_t(100 + seed)}
                                          : Color{0, 0, 0, 0};
            put(image, x, y, color);
        }
    }
    return image;
}

/// A frame of a page of pastes: its place inside its ring.
struct Frame {
    int x, y, width, height;
};

/// Every way a frame is drawn: at its own size, mirrored either way, faded, tinted, shaded, added, scaled up and
/// down, and turned; some of it cut by clips that begin and end inside a block.
Image drawnFrames(Canvas& canvas, CanvasTexture& page, std::span<const Frame> frames, int pageHeight) {
    constexpr Color WHITE{255, 255, 255, 255};
    canvas.clear({20, 40, 60, 255});
    const auto u = [](int x) { return static_cast<float>(x) / PASTES_WIDTH; };
    const auto v = [&](int y) { return static_cast<float>(y) / static_cast<float>(pageHeight); };
    int at = 0;
    for (const Frame& frame : frames) {
        const float l = u(frame.x), t = v(frame.y), r = u(frame.x + frame.width), b = v(frame.y + frame.height);
        const int x = 3 + 97 * (at % 3), y = 2 + 45 * (at / 3);
        ++at;
        const auto place = [&](int dx, int dy, float scale = 1) {
            return PixelRect{x + dx, y + dy, static_cast<int>(frame.width * scale),
                             static_cast<int>(frame.height * scale)};
        };
        const std::array<Quad, 6> quads{shown(place(0, 0), WHITE, l, t, r, b),
                                        shown(place(5, 3), WHITE, r, t, l, b),
                                        shown(place(9, 6), {160, 160, 160, 160}, l, b, r, t),
                                        shown(place(13, 9), {255, 120, 40, 200}, r, t, l, b),
                                        shown(place(2, 12, 1.7f), WHITE, l, t, r, b),
                                        shown(place(30, 1, 0.6f), {90, 200, 255, 230}, r, t, l, b)};
        canvas.setClip({0, 0, 300, 100});
        canvas.draw(quads, &page, false);
        Quad shaded = shown(place(17, 15), WHITE, l, t, r, b);
        shaded[0].color = shaded[1].color = {255, 255, 255, 90};
        canvas.draw({&shaded, 1}, &page, false);
        canvas.setClip({x + 3, y + 1, 53, 29});
        const Quad added = shown(place(21, 4), {255, 255, 255, 140}, l, t, r, b);
        canvas.draw({&added, 1}, &page, true);
        canvas.setClip({0, 0, 300, 100});
        const auto [cx, cy] = std::pair(static_cast<float>(x + 60), static_cast<float>(y + 25));
        const auto corner = [&](float dx, float dy, float cu, float cv) {
            return Vertex{cx + 0.8f * dx - 0.6f * dy, cy + 0.6f * dx + 0.8f * dy, WHITE, cu, cv};
        };
        const float w = static_cast<float>(frame.width) / 2, h = static_cast<float>(frame.height) / 2;
        const Quad turned{corner(-w, h, l, b), corner(w, h, r, b), corner(w, -h, r, t), corner(-w, -h, l, t)};
        canvas.draw({&turned, 1}, &page, false);
    }
    return canvas.readPixels();
}

/// The same pastes on a page kept whole and on a page of pastes, drawn on one canvas in three bands.
struct TwoPages {
    std::unique_ptr<Canvas> canvas = Canvas::createOffscreen(300, 100);
    std::unique_ptr<CanvasTexture> whole, pastes;

    TwoPages() {
        canvas->setBands(3);
        whole = canvas->createTexture(PASTES_WIDTH, PASTES_HEIGHT);
        pastes = canvas->createTextureOfPastes(PASTES_WIDTH, PASTES_HEIGHT);
        whole->paste(filled(PASTES_WIDTH, PASTES_HEIGHT, {0, 0, 0, 0}), 0, 0);
    }
    /// The figure of `seed`, in its ring round `frame`.
    void paste(const Frame& frame, int seed) const {
        const Image framed = framedFigure(frame.width, frame.height, seed);
        whole->paste(framed, frame.x - 1, frame.y - 1);
        pastes->paste(framed, frame.x - 1, frame.y - 1);
    }
};

// A page of figures' frames keeps each frame in rows of its own width, one after the other: drawn every way, in
// bands, it must give the picture of the same pastes on a page in one piece, also after a paste that takes the place
// of two frames, and from a copy of the page grown down, which a paste into the copy leaves as it was.
TEST(SpanDrawingTest, APageThatKeepsEachPasteInARunOfItsOwnDrawsWhatAPageInOnePieceDraws) {
    const TwoPages pages;
    const auto& [canvas, whole, pastes] = pages;
    std::vector<Frame> frames{{4, 3, 37, 21}, {46, 2, 50, 30}, {101, 8, 23, 17}, {131, 1, 61, 11}, {3, 30, 29, 27}};
    for (size_t i = 0; i < frames.size(); ++i) pages.paste(frames[i], static_cast<int>(i));
    const Image first = drawnFrames(*canvas, *whole, frames, PASTES_HEIGHT);
    EXPECT_TRUE(drawnFrames(*canvas, *pastes, frames, PASTES_HEIGHT).bytes == first.bytes);

    // Across the first two frames' places; the others stay.
    const Frame across{20, 5, 60, 19};
    pages.paste(across, 7);
    frames.erase(frames.begin(), frames.begin() + 2);
    frames.push_back(across);
    const Image second = drawnFrames(*canvas, *whole, frames, PASTES_HEIGHT);
    EXPECT_FALSE(second.bytes == first.bytes);
    EXPECT_TRUE(drawnFrames(*canvas, *pastes, frames, PASTES_HEIGHT).bytes == second.bytes);

    auto grownWhole = canvas->createTexture(*whole, PASTES_WIDTH, 2 * PASTES_HEIGHT);
    auto grownPastes = canvas->createTexture(*pastes, PASTES_WIDTH, 2 * PASTES_HEIGHT);
    EXPECT_TRUE(drawnFrames(*canvas, *grownPastes, frames, 2 * PASTES_HEIGHT).bytes ==
                drawnFrames(*canvas, *grownWhole, frames, 2 * PASTES_HEIGHT).bytes);
    // Into the first frame left, in place.
    const Frame inside{frames[0].x + 3, frames[0].y + 2, 9, 7};
    const Image patch = framedFigure(inside.width - 2, inside.height - 2, 11);
    grownPastes->paste(patch, inside.x, inside.y);
    grownWhole->paste(patch, inside.x, inside.y);
    EXPECT_TRUE(drawnFrames(*canvas, *grownPastes, frames, 2 * PASTES_HEIGHT).bytes ==
                drawnFrames(*canvas, *grownWhole, frames, 2 * PASTES_HEIGHT).bytes);
    EXPECT_TRUE(drawnFrames(*canvas, *pastes, frames, PASTES_HEIGHT).bytes == second.bytes);
}

// Frames whose rings lie on the page's four edges are read at their edges every way, in bands; a page shrunk to its
// top half keeps the frames that lie wholly within it.
TEST(SpanDrawingTest, FramesOnAPageOfPastesEdgesAndOnAPageShrunkDrawAsOnAPageInOnePiece) {
    const TwoPages pages;
    const auto& [canvas, whole, pastes] = pages;
    constexpr int W = 21, H = 15, RIGHT = PASTES_WIDTH - W - 1, BOTTOM = PASTES_HEIGHT - H - 1;
    const std::vector<Frame> frames{{1, 1, W, H}, {RIGHT, 1, W, H}, {1, BOTTOM, W, H}, {RIGHT, BOTTOM, W, H}};
    for (size_t i = 0; i < frames.size(); ++i) pages.paste(frames[i], static_cast<int>(3 * i + 1));
    const Image drawn = drawnFrames(*canvas, *whole, frames, PASTES_HEIGHT);
    EXPECT_TRUE(drawnFrames(*canvas, *pastes, frames, PASTES_HEIGHT).bytes == drawn.bytes);

    auto shrunkWhole = canvas->createTexture(*whole, PASTES_WIDTH, PASTES_HEIGHT / 2);
    auto shrunkPastes = canvas->createTexture(*pastes, PASTES_WIDTH, PASTES_HEIGHT / 2);
    const std::span<const Frame> top(frames.data(), 2);
    EXPECT_TRUE(drawnFrames(*canvas, *shrunkPastes, top, PASTES_HEIGHT / 2).bytes ==
                drawnFrames(*canvas, *shrunkWhole, top, PASTES_HEIGHT / 2).bytes);
}

// A mixed run shorter than a vector is widened into the clear pixels beside it, never over the runs next to it nor
// past its row: short runs at a row's ends, between clear gaps of four to seven pixels and beside opaque runs, drawn
// every way, must give the picture of the same frame on a page in one piece. So must long stretches of each kind,
// which are found eight pixels at a time, ending anywhere in the eight, in frames pasted at two offsets; gaps just
// shorter and just longer than those blended with the runs round them; and opaque runs just too short to be copied
// as they are, blended with the mixed ones beside them, and just long enough, copied.
TEST(SpanDrawingTest, ShortMixedRunsAmongShortGapsDrawAsOnAPageInOnePiece) {
    // m mixed, o opaque, . clear; a row ends in clear pixels where it is shorter than the frame
    constexpr std::array<std::string_view, 12> ROWS{
        "mm....mm.....mmm......m....m...........m",
        ".m....mmm....oooooooooo....mm....m.....m",
        "m.....m......m......m.....m....m....m...",
        "oooooooooooo....m....oooooooooooo....m..",
        "...mm....mm....mm....mm....mm....mm....m",
        "mmmmmmmmmmmmmmmm....m....mmmmmmmmmmmmmmm",
        "ooooooooooooooooooo.mmmmmmmmmmmmmmmmmm.o",
        "........................mmmmmmmmmooooooo",
        "mmmmmmmmmmmmmmmmm.......oooooooooooooooo",
        "mm...............mmmm................mm",
        "mooooooooooooooooooooooooooooooooooooooooooooooom.oooooooooooooo",
        "moooooooooooooooooooooooooooooooooooooooooooooooom..............",
    };
    constexpr int WIDTH = 64, HEIGHT = static_cast<int>(ROWS.size());
    Image framed(WIDTH + 2, HEIGHT + 2);
    for (int y = 0; y < HEIGHT + 2; ++y) {
        for (int x = 0; x < WIDTH + 2; ++x) {
            const int column = std::clamp(x - 1, 0, WIDTH - 1), row = std::clamp(y - 1, 0, HEIGHT - 1);
            const std::string_view kinds = ROWS[static_cast<size_t>(row)];
            const char kind = static_cast<size_t>(column) < kinds.size() ? kinds[static_cast<size_t>(column)] : '.';
            put(framed, x, y,
                kind == 'm'   ? Color{30, 220, uint8_t(20 * column), 128}
                : kind == 'o' ? Color{200, uint8_t(5 * column), 40, 255}
                              : Color{0, 0, 0, 0});
        }
    }
    const TwoPages pages;
    const auto& [canvas, whole, pastes] = pages;
    const std::vector<Frame> frames{{4, 3, WIDTH, HEIGHT}, {77, 19, WIDTH, HEIGHT}};
    for (const Frame& frame : frames) {
        whole->paste(framed, frame.x - 1, frame.y - 1);
        pastes->paste(framed, frame.x - 1, frame.y - 1);
    }
    EXPECT_TRUE(drawnFrames(*canvas, *pastes, frames, PASTES_HEIGHT).bytes ==
                drawnFrames(*canvas, *whole, frames, PASTES_HEIGHT).bytes);
}

// A paste keeps only its own columns, wherever on the page it begins: its rows and its blocks count from its first
// column, so the same frame takes the same memory at a block's first column and at any other.
TEST(SpanDrawingTest, APasteOnAPageOfPastesKeepsOnlyItsOwnColumnsWhereverItBegins) {
    auto canvas = Canvas::createOffscreen(8, 8);
    const Image framed = framedFigure(21, 9, 0);
    const auto heldBy = [&](int x) {
        auto page = canvas->createTextureOfPastes(PASTES_WIDTH, PASTES_HEIGHT);
        const size_t empty = page->getHeldBytes();
        page->paste(framed, x, 2);
        return page->getHeldBytes() - empty;
    };
    const size_t atABlocksFirstColumn = heldBy(0);
    for (const int x : {1, 5, 7, 9, 33}) EXPECT_EQ(heldBy(x), atABlocksFirstColumn) << "at column " << x;
}

// A large opaque frame on a page of pastes hides what lies under it as the same frame on a page in one piece does,
// pasted at a block's first column or inside a block: with a clear pixel in any of its columns, in a block that it
// cuts or in one that it holds whole, what lies under that pixel is still drawn.
TEST(SpanDrawingTest, AnOpaqueFrameOnAPageOfPastesHidesWhatTheSameFrameOnAPageInOnePieceHides) {
    constexpr int WIDTH = 80, HEIGHT = 56;
    constexpr Color WHITE{255, 255, 255, 255};
    for (const int x : {16, 13}) {
        for (int column = -1; column < WIDTH; ++column) {
            Image framed = opaqueStripes(WIDTH + 2, HEIGHT + 2);
            if (column >= 0) put(framed, column + 1, 1 + HEIGHT / 2, {0, 0, 0, 0});
            const TwoPages pages;
            const auto& [canvas, whole, pastes] = pages;
            whole->paste(framed, x - 1, 3);
            pastes->paste(framed, x - 1, 3);
            const auto u = [](int at) { return static_cast<float>(at) / PASTES_WIDTH; };
            const auto v = [](int at) { return static_cast<float>(at) / PASTES_HEIGHT; };
            const auto drawn = [&](CanvasTexture& page) {
                canvas->clear({20, 40, 60, 255});
                canvas->setClip({0, 0, 300, 100});
                // Enough drawn under it, over the whole canvas, that what it hides is looked for.
                const Quad under[] = {shown({0, 0, 300, 100}, {200, 30, 30, 255}),
                                      shown({0, 0, 300, 100}, {30, 200, 30, 120}),
                                      shown({0, 0, 300, 100}, {30, 30, 200, 90})};
                canvas->draw(under, nullptr, false);
                const Quad cover = shown({30, 20, WIDTH, HEIGHT}, WHITE, u(x), v(4), u(x + WIDTH), v(4 + HEIGHT));
                canvas->draw({&cover, 1}, &page, false);
                return canvas->readPixels();
            };
            EXPECT_TRUE(drawn(*pastes).bytes == drawn(*whole).bytes) << "at column " << x << ", clear at " << column;
        }
    }
}

// What no single paste holds shows clear: a quad across two frames, or over room never pasted, draws nothing.
TEST(SpanDrawingTest, APageOfPastesShowsClearWhereNoPasteHoldsAllThatAQuadReads) {
    auto canvas = Canvas::createOffscreen(120, 60);
    auto pastes = canvas->createTextureOfPastes(PASTES_WIDTH, PASTES_HEIGHT);
    pastes->paste(framedFigure(37, 21, 0), 3, 2);
    pastes->paste(framedFigure(50, 30, 1), 42, 1);
    const auto u = [](int x) { return static_cast<float>(x) / PASTES_WIDTH; };
    const auto v = [](int y) { return static_cast<float>(y) / PASTES_HEIGHT; };
    canvas->clear({20, 40, 60, 255});
    const Image background = canvas->readPixels();
    const Quad quads[] = {shown({5, 5, 60, 20}, {255, 255, 255, 255}, u(10), v(4), u(70), v(24)),
                          shown({5, 30, 40, 20}, {255, 255, 255, 255}, u(150), v(10), u(190), v(30))};
    canvas->draw(quads, pastes.get(), false);
    EXPECT_TRUE(canvas->readPixels().bytes == background.bytes);
    const Quad inOne = shown({5, 5, 30, 15}, {255, 255, 255, 255}, u(5), v(4), u(35), v(19));
    canvas->draw({&inOne, 1}, pastes.get(), false);
    EXPECT_FALSE(canvas->readPixels().bytes == background.bytes);
}

}  // namespace
