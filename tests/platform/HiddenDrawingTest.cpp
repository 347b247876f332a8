// What the canvas leaves out of the drawing under a large opaque shape, and that the picture stays the same.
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

enum class Cover {
    ScaledPicture,
    PictureAtItsOwnSize,
    TintedPicture,
    Colour,
    Fill,
    FadedPicture,
    PartlyClearPicture,
    PartlyClearPictureClippedAwayFromItsClearPixel,
    PartlyClearPictureMirroredOntoItsClearPixel,
};

class HiddenDrawingTest : public testing::TestWithParam<Cover> {};

// What a large opaque shape covers is left out of the drawing under it, in whole or in part: the picture must be
// the same to the byte as the one drawn when everything under the cover was drawn before the cover was given, and
// shapes given after the cover still show over it.
TEST_P(HiddenDrawingTest, WhatAnOpaqueShapeCoversIsLeftOutAndThePictureStaysTheSame) {
    constexpr int WIDTH = 160, HEIGHT = 100;
    constexpr PixelRect COVERED{30, 15, 100, 70};
    constexpr Color WHITE{255, 255, 255, 255};
    const Cover cover = GetParam();
    const auto draw = [&](bool flushedBeforeTheCover, bool withShapeOver = true) {
        auto canvas = Canvas::createOffscreen(WIDTH, HEIGHT);
        canvas->setBands(3);  // bands whose edges cross the cover and the shapes under it
        auto figures = canvas->createTexture(figure());
        auto stripes = canvas->createTexture(opaqueStripes(40, 40));
        auto clearAtTheEdge = opaqueStripes(40, 40);
        put(clearAtTheEdge, 39, 20, {0, 0, 0, 0});  // shown at the cover's right edge, or mirrored at its left one
        auto partlyClear = canvas->createTexture(clearAtTheEdge);
        auto large = canvas->createTexture(opaqueStripes(COVERED.width, COVERED.height));
        canvas->clear({20, 40, 60, 255});
        canvas->fill({10, 40, 60, 30}, {90, 0, 0, 128});  // a fill under the cover's left edge
        canvas->setClip({0, 0, WIDTH, HEIGHT});
        const Quad under[] = {
            shown({40, 20, 37, 5}, WHITE),                  // wholly under it
            shown({120, 60, 37, 5}, {255, 120, 40, 200}),   // across its right edge
            shown({25, 10, 37, 20}, WHITE),                 // across its top-left corner, scaled
            shown({50, 80, 37, 15}, {160, 160, 160, 160}),  // across its bottom edge, faded
        };
        canvas->draw(under, figures.get(), false);
        const Quad turned{Vertex{20, 50, WHITE, 0, 1}, Vertex{70, 95, WHITE, 1, 1}, Vertex{95, 70, WHITE, 1, 0},
                          Vertex{45, 25, WHITE, 0, 0}};
        canvas->draw({&turned, 1}, figures.get(), false);
        const Quad colour = shown({100, 5, 50, 30}, {10, 200, 90, 255});
        canvas->draw({&colour, 1}, nullptr, false);
        canvas->draw(under, figures.get(), true);
        if (flushedBeforeTheCover) canvas->readPixels();
        if (cover == Cover::Fill) {
            canvas->fill(COVERED, {0, 0, 90, 100});
            canvas->setClip({0, 0, WIDTH, HEIGHT});
        } else {
            const auto [texture, quad] = [&]() -> std::pair<CanvasTexture*, Quad> {
                switch (cover) {
                    case Cover::ScaledPicture: return {stripes.get(), shown(COVERED, WHITE, 0.1f, 0.2f, 0.9f, 0.8f)};
                    case Cover::PictureAtItsOwnSize: return {large.get(), shown(COVERED, WHITE)};
                    case Cover::TintedPicture: return {stripes.get(), shown(COVERED, {200, 120, 255, 255})};
                    case Cover::Colour: return {nullptr, shown(COVERED, {200, 30, 30, 255})};
                    case Cover::FadedPicture: return {stripes.get(), shown(COVERED, {255, 255, 255, 254})};
                    case Cover::PartlyClearPictureMirroredOntoItsClearPixel:
                        return {partlyClear.get(), shown(COVERED, WHITE, 1, 0, 0, 1)};
                    default: return {partlyClear.get(), shown(COVERED, WHITE)};
                }
            }();
            const bool clipped = cover == Cover::PartlyClearPictureClippedAwayFromItsClearPixel ||
                                 cover == Cover::PartlyClearPictureMirroredOntoItsClearPixel;
            if (clipped) canvas->setClip({COVERED.x, COVERED.y, COVERED.width * 2 / 3, COVERED.height});
            canvas->draw({&quad, 1}, texture, false);
            canvas->setClip({0, 0, WIDTH, HEIGHT});
        }
        if (withShapeOver) {
            const Quad over = shown({60, 30, 37, 5}, {255, 255, 255, 180});
            canvas->draw({&over, 1}, figures.get(), false);
        }
        return canvas->readPixels();
    };
    const Image inOneGo = draw(false);
    EXPECT_TRUE(inOneGo.bytes == draw(true).bytes);
    EXPECT_FALSE(inOneGo.bytes == draw(false, false).bytes);
}

std::string nameOf(const testing::TestParamInfo<Cover>& info) {
    constexpr std::array NAMES{"ScaledPicture",
                               "PictureAtItsOwnSize",
                               "TintedPicture",
                               "Colour",
                               "Fill",
                               "FadedPicture",
                               "PartlyClearPicture",
                               "PartlyClearPictureClippedAwayFromItsClearPixel",
                               "PartlyClearPictureMirroredOntoItsClearPixel"};
    return NAMES.at(static_cast<size_t>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Covers, HiddenDrawingTest,
                         testing::Values(Cover::ScaledPicture, Cover::PictureAtItsOwnSize, Cover::TintedPicture,
                                         Cover::Colour, Cover::Fill, Cover::FadedPicture, Cover::PartlyClearPicture,
                                         Cover::PartlyClearPictureClippedAwayFromItsClearPixel,
                                         Cover::PartlyClearPictureMirroredOntoItsClearPixel),
                         nameOf);

/// What lies over a region filled before it is drawn again, as a frame drawn in parts fills each of its regions.
struct OverAFill {
    const char* name;
    std::vector<PixelRect> slices;  // opaque pictures at their own size, one after the other
    Color tint = {255, 255, 255, 255};
    int clearColumn = -1;  // of a clear pixel in the slices' middle row, if any
};

// Where little is drawn over each other, only the fills are looked at as hidden: the picture must be the same to the
// byte as the one drawn with the fill drawn before anything over it, whether the slices hide all of the fill, part of
// it or (faded, or with a clear pixel) none; and the figure over the slices still shows.
TEST(HiddenDrawingTest, AFillUnderARegionsSlicesIsLeftOutWhereTheyHideItAndThePictureStaysTheSame) {
    constexpr int WIDTH = 400, HEIGHT = 300;
    constexpr PixelRect REGION{50, 40, 130, 100};
    const std::vector<OverAFill> cases{
        {"one slice over the whole region", {{40, 30, 160, 120}}},
        {"a slice over part of it", {{90, 20, 128, 128}}},
        {"four slices that meet inside it",
         {{20, 10, 100, 80}, {120, 10, 100, 80}, {20, 90, 100, 80}, {120, 90, 100, 80}}},
        {"a faded slice over all of it", {{40, 30, 160, 120}}, {255, 255, 255, 254}},
        // Of the slice, the region shows columns 10 to 139: the pixels of the blocks that it cuts, then its 15 whole
        // blocks, the first alone and the others eight at a time, then one by one.
        {"a slice with a clear pixel over all of it", {{40, 30, 160, 120}}, {255, 255, 255, 255}, 64},
        {"a clear pixel in a block cut at the region's left", {{40, 30, 160, 120}}, {255, 255, 255, 255}, 12},
        {"a clear pixel in the first whole block", {{40, 30, 160, 120}}, {255, 255, 255, 255}, 16},
        {"a clear pixel after the first eight blocks", {{40, 30, 160, 120}}, {255, 255, 255, 255}, 100},
        {"a clear pixel in the last whole block", {{40, 30, 160, 120}}, {255, 255, 255, 255}, 135},
        {"a clear pixel in a block cut at the region's right", {{40, 30, 160, 120}}, {255, 255, 255, 255}, 138},
    };
    for (const OverAFill& over : cases) {
        SCOPED_TRACE(over.name);
        const auto draw = [&](bool flushedAfterTheFill) {
            auto canvas = Canvas::createOffscreen(WIDTH, HEIGHT);
            canvas->setBands(2);
            auto figures = canvas->createTexture(figure());
            Image picture = opaqueStripes(160, 160);
            if (over.clearColumn >= 0) put(picture, over.clearColumn, 70, {0, 0, 0, 0});
            auto slice = canvas->createTexture(picture);
            canvas->clear({20, 40, 60, 255});  // what the screen kept, under the region's fill
            if (flushedAfterTheFill) canvas->readPixels();
            canvas->fill(REGION, {0, 0, 0, 255});
            if (flushedAfterTheFill) canvas->readPixels();
            canvas->setClip(REGION);
            for (const PixelRect& to : over.slices) {
                const float right = static_cast<float>(to.width) / 160, bottom = static_cast<float>(to.height) / 160;
                const Quad quad = shown(to, over.tint, 0, 0, right, bottom);
                canvas->draw({&quad, 1}, slice.get(), false);
            }
            const Quad figureOver = shown({60, 50, 37, 5}, {255, 255, 255, 180});
            canvas->draw({&figureOver, 1}, figures.get(), false);
            return canvas->readPixels();
        };
        EXPECT_TRUE(draw(false).bytes == draw(true).bytes);
    }
}

}  // namespace
