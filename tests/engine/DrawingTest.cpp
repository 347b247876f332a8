// How the stage draws: pictures and their transforms, text, shapes, clipping, particles, and the frames that are
// drawn in parts or not at all.
#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "engine/BlurredBackdrop.h"
#include "engine/DrawingFixture.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/render/DrawListLayout.h"
#include "engine/render/Filters.h"
#include "engine/render/Renderer.h"
#include "support/Waiting.h"

TEST_F(EngineDrawingTest, FlipsTurnsAndTintsAPicture) {
    const std::pair<std::function<void(Node&)>, const char*> cases[] = {
        {[](Node&) {}, "RGBW"},
        {[](Node& node) { node.setFlippedX(true); }, "GRWB"},
        {[](Node& node) { node.setFlippedY(true); }, "BWRG"},
        {[](Node& node) { node.setRotation(90); }, "BRWG"},
        {[](Node& node) { node.getParent()->setColor(RED); }, "R..R"},
        {[](Node& node) { node.getParent()->setGrey(true); }, "???W"},
        {[](Node& node) { node.getParent()->setOpacity(128); }, "????"},
        {[](Node& node) { node.setPositionX(NAN); }, "...."},
    };
    for (const auto& [change, expected] : cases) {
        root.removeAllChildren();
        auto& sprite = root.add().add<Sprite>("quarters.png");
        sprite.setPosition(20, 20);
        change(sprite);
        EXPECT_EQ(lookAtQuarters(), expected);
    }
}

TEST_F(EngineDrawingTest, SurvivesAnAbsurdScale) {
    auto& sprite = root.add<Sprite>("quarters.png");
    sprite.setAnchorPoint(0.25f, 0.75f);
    for (const float degrees : {0.f, 30.f}) {
        sprite.setRotation(degrees);
        for (const float scale : {1e12f, 1e37f, INFINITY, 1e5f}) {
            sprite.setScale(scale);
            stage.draw();
        }
        EXPECT_EQ(lookAtQuarters(), "RRRR");
    }
}

TEST_F(EngineDrawingTest, APictureStretchedFarPastTheScreenIsSmoothedAsOneThatFits) {
    // Where red meets green, scaled 30 times within the screen's reach and 1,000 times far past it, which is cut to
    // the screen: both are copies with linear filtering, whose colours blend across the seam.
    for (const float scale : {30.f, 1000.f}) {
        SCOPED_TRACE(scale);
        auto& sprite = place(Sprite::create("quarters.png"), {640 - 20 * scale, 360 - 30 * scale});
        sprite.setScale(scale);
        const Image screen = stage.screenshot();
        const Color seam = screen.colorAt(640, 359), reddish = screen.colorAt(640 - scale / 4, 359);
        EXPECT_NEAR(seam.r, 128, 8);
        EXPECT_NEAR(seam.g, 128, 8);
        EXPECT_GT(reddish.r, reddish.g);
        EXPECT_GT(reddish.g, 0);
        root.removeAllChildren();
    }
}

TEST_F(EngineDrawingTest, UndoesAnAtlasPackersTurningAndTrimming) {
    files::write(scratchFolder() / "a.plist",
                 atlasText(frameText("a/turned.png", "{{0,0},{40,20}}",
                                     "<key>rotated</key><true/><key>offset</key><string>{0,10}</string>"
                                     "<key>sourceSize</key><string>{40,40}</string>")));
    ASSERT_TRUE(frames.addSpriteFrames("a.plist"));
    EXPECT_EQ(place(Sprite::create("#a/turned.png")).getContentSize(), Size(40, 40));
    EXPECT_EQ(lookAtQuarters(), "RB..");
}

TEST_F(EngineDrawingTest, ATurnedFrameShowsEachCornerOfItsPictureWhereverTheSpriteIsTurned) {
    // The whole picture as a frame of its own and as a frame that the packer turned: turned back, the second is the
    // first a quarter turn round, also where the sprite is turned off the upright and each corner's texel counts.
    files::write(scratchFolder() / "a.plist",
                 atlasText(frameText("a/plain.png", "{{0,0},{40,40}}") +
                           frameText("a/turned.png", "{{0,0},{40,40}}", "<key>rotated</key><true/>")));
    ASSERT_TRUE(frames.addSpriteFrames("a.plist"));
    const auto seen = [&](const char* frame, float angle) {
        root.removeAllChildren();
        auto& sprite = place(Sprite::create(frame));
        sprite.setAnchorPoint(anchor::CENTER);
        sprite.setPosition(20, 20);
        sprite.setRotation(angle);
        return lookAtQuarters();
    };
    EXPECT_EQ(seen("#a/plain.png", 0), "RGBW");
    for (const float angle : {0.f, 30.f, 90.f, 200.f, 300.f}) {
        SCOPED_TRACE(angle);
        EXPECT_EQ(seen("#a/turned.png", angle), seen("#a/plain.png", angle - 90));
    }
}

TEST_F(EngineDrawingTest, NineSliceKeepsItsCorners) {
    place(NineSlice::create("quarters.png", {200, 100}, Insets{25, 25, 5, 5}));
    EXPECT_EQ(look({{18, 82}, {22, 82}, {18, 78}, {199, 0}, {201, 0}}), "RGBW.");
}

TEST_F(EngineDrawingTest, ProgressShowsItsShare) {
    using Kind = ProgressTimer::Kind;
    auto& timer = place(ProgressTimer::create("quarters.png"));
    const std::tuple<Kind, float, const char*> cases[] = {
        {Kind::LeftToRight, 50, "R.B."}, {Kind::TopToBottom, 50, "RG.."},      {Kind::Clockwise, 75, ".GBW"},
        {Kind::Clockwise, 900, "RGBW"},  {Kind::CounterClockwise, 25, "R..."}, {Kind::RightToLeft, NAN, "...."},
    };
    for (const auto& [kind, percentage, expected] : cases) {
        timer.setKind(kind);
        timer.setPercentage(percentage);
        EXPECT_EQ(lookAtQuarters(), expected);
    }
    timer.setKind(Kind::LeftToRight);
    timer.runAction(act::progressFromTo(1, 0, 50));
    pass(1);
    EXPECT_EQ(lookAtQuarters(), "R.B.");
}

TEST_F(EngineDrawingTest, ClipsToNestedBoxesAndShapes) {
    auto& outer = place(ClippingNode::create({100, 80}));
    auto& inner = outer.add<ClippingNode>(Size(90, 200));
    inner.add<ColorLayer>(RED, Size(300, 300));
    const std::vector<Vec2> points{{3, 3}, {50, 50}, {95, 20}, {10, 70}, {10, 85}};
    EXPECT_EQ(look(points), "RR.R.");
    inner.setCircle({60, 40}, 50);
    EXPECT_EQ(look(points), ".RR..");
    inner.setPolygon({{0, 0}, {0, 100}, {30, 100}, {30, 30}, {100, 30}, {100, 0}});
    EXPECT_EQ(look(points), "R.RR.");
}

TEST_F(EngineDrawingTest, DrawsLinesAndDotsAndAddsLight) {
    auto& shapes = place(DrawNode::create());
    shapes.drawLine({0, 10}, {100, 10}, RED, 4);
    shapes.drawDot({50, 50}, 10, GREEN);
    EXPECT_EQ(look({{50, 10}, {50, 20}, {50, 50}, {58, 50}, {50, 62}}), "R.GG.");

    for (const Color light : {RED, GREEN, BLUE}) place(ColorLayer::create(light, {40, 40}), {200, 0}).setAdditive(true);
    place(ColorLayer::create(RED, {40, 40}), {300, 0});
    place(ColorLayer::create(BLUE, {40, 40}), {300, 0});
    EXPECT_EQ(look({{220, 20}, {320, 20}}), "WB");
}

TEST_F(EngineDrawingTest, TextFadesFromHeadToFootAndCastsAShadow) {
    const auto& label = place(
        Label::create("■",
                      {.fontSize = 60, .color = RED, .gradientTo = BLUE, .shadow = Vec2{0, -10}, .shadowColor = GREEN}),
        {100, 100});
    const Image screen = stage.screenshot();
    const int x = 100 + static_cast<int>(label.getWidth() / 2);
    std::vector<Color> column;  // from the foot up
    for (int y = 0; y < 300; ++y) column.push_back(screen.colorAt(x, screen.height - 1 - y));
    const auto isText = [](Color color) { return color.r + color.b > 200 && color.g < 60; };
    const auto head = std::ranges::find_if(column.rbegin(), column.rend(), isText);
    const auto foot = std::ranges::find_if(column, isText);
    ASSERT_NE(foot, column.end());
    const auto blueness = [](Color color) { return color.b - color.r; };
    EXPECT_GT(blueness(*(foot + 2)), blueness(*(head + 2)) + 150);
    EXPECT_GT((foot - 5)->g, 200) << "the shadow shows below the text";
}

TEST_F(EngineDrawingTest, ADigitStripWritesItsCellsAndLeavesGapsForTheRest) {
    Image strip(30, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 30; ++x) std::memcpy(strip.at(x, y), x < 10 ? &RED : x < 20 ? &GREEN : &BLUE, sizeof RED);
    }
    strip.savePng(scratchFolder() / "digits.png");
    auto& number = place(DigitLabel::create("312", {.picture = "digits.png", .cell = {10, 10}, .first = '1'}));
    EXPECT_EQ(look({{5, 5}, {15, 5}, {25, 5}}), "BRG");
    number.setString("3x1");
    EXPECT_EQ(look({{5, 5}, {15, 5}, {25, 5}}), "B.R");
}

TEST_F(EngineDrawingTest, ParticlesFlyOffOrCircleTheEmitter) {
    using Mode = ParticleConfig::Mode;
    for (const auto& [mode, lit, dark] : {std::tuple{Mode::Gravity, 345.f, 200.f}, {Mode::Radius, 200.f, 345.f}}) {
        root.removeAllChildren();
        place(ParticleSystem::create({.picture = "quarters.png",
                                      .mode = mode,
                                      .maxParticles = 1,
                                      .emissionRate = 1000,
                                      .life = {10, 0},
                                      .angle = {0, 0},
                                      .startSize = {40, 0},
                                      .speed = {100, 0},
                                      .startRadius = {100, 0},
                                      .endRadius = {100, 0}}),
              {300, 300});
        pass(0.5f);
        EXPECT_NE(look({{lit, 300}}), ".") << static_cast<int>(mode);
        EXPECT_EQ(look({{dark, 300}, {300, 300}}), "..") << static_cast<int>(mode);
    }
}

TEST_F(EngineDrawingTest, BatchesAcrossOtherTexturesOnlyWhereTheOrderCannotShow) {
    for (int i = 0; i < 5; ++i) {
        place(Sprite::create("quarters.png"), {i * 200, 0});
        place(ColorLayer::create(GREEN, {40, 20}), {i * 200, 0});
    }
    EXPECT_EQ(stage.collect().drawCalls, 2);
    place(Sprite::create("quarters.png"), {20, 0});
    place(Sprite::create("quarters.png"), {-500, 0});
    EXPECT_EQ(stage.collect().quads, 11);
    EXPECT_EQ(look({{10, 10}, {30, 10}, {810, 10}, {810, 30}}), "GBGR");
}

TEST_F(EngineDrawingTest, AQuadComesAfterEveryBatchUnderItHoweverManyTheListHolds) {
    // Quads of two materials in turn, each over the one before, make a batch each: past 2^15 of them the batch numbers
    // that the overlap grid holds no longer fit in 16 bits. Rows of 3, 6 and 11 squares of the grid's 4 pixels.
    constexpr int COUNT = (1 << 15) + 100;
    const auto quadOf = [](float left, float width) {
        const auto corner = [](float x, float y) { return Vertex{x, y, {}, 0, 0}; };
        return Quad{corner(left, 1), corner(left + width, 1), corner(left + width, 9), corner(left, 9)};
    };
    const auto materialOf = [](uint64_t id) { return Material{.textureId = id, .clip = {0, 0, 64, 64}}; };
    for (const float width : {7.f, 21.f, 41.f}) {
        DrawList list;
        list.reset(64, 64);
        for (int i = 0; i < COUNT; ++i) list.add(quadOf(1, width), materialOf(i % 2));
        ASSERT_EQ(list.getBatchCount(), COUNT) << width;
        // Over the last batch, which is of the other material: a batch of its own.
        list.add(quadOf(2, width), materialOf(0));
        EXPECT_EQ(list.getBatchCount(), COUNT + 1) << width;
        // Over nothing: into the first batch of its material.
        Quad apart = quadOf(1, width);
        for (Vertex& corner : apart) corner.y += 40;
        list.add(apart, materialOf(1));
        EXPECT_EQ(list.getBatchCount(), COUNT + 1) << width;
    }
}

TEST_F(EngineDrawingTest, AQuadReadsAndFillsOnlyItsOwnSquaresOfTheGrid) {
    // Rows of 1 to 12 of the grid's 4-pixel squares, read and filled in steps that reach past a row's end: what lies
    // in the square just after a row is not under the quad, and the quad leaves it as it was.
    const auto quadOver = [](int first, int count) {
        const auto corner = [](float x, float y) { return Vertex{x, y, {}, 0, 0}; };
        const float left = 4.f * static_cast<float>(first) + 1, right = 4.f * static_cast<float>(first + count) - 1;
        return Quad{corner(left, 1), corner(right, 1), corner(right, 3), corner(left, 3)};
    };
    const auto materialOf = [](uint64_t id) { return Material{.textureId = id, .clip = {0, 0, 128, 16}}; };
    for (int count = 1; count <= 12; ++count) {
        DrawList read;
        read.reset(128, 16);
        read.add(quadOver(0, 1), materialOf(1));
        read.add(quadOver(count, 1), materialOf(2));
        read.add(quadOver(0, count), materialOf(1));
        EXPECT_EQ(read.getBatchCount(), 2) << count << " squares read";
        DrawList filled;
        filled.reset(128, 16);
        filled.add(quadOver(30, 1), materialOf(1));
        filled.add(quadOver(0, count), materialOf(2));
        filled.add(quadOver(count, 1), materialOf(1));
        EXPECT_EQ(filled.getBatchCount(), 2) << count << " squares filled";
    }
}

TEST_F(EngineDrawingTest, AQuadJoinsOnlyABatchOfItsWholeMaterialAndNoneLeftFromTheListsLastFill) {
    const auto quadAt = [](float left) {
        const auto corner = [](float x, float y) { return Vertex{x, y, {}, 0, 0}; };
        return Quad{corner(left, 1), corner(left + 8, 1), corner(left + 8, 9), corner(left, 9)};
    };
    const Material plain{.textureId = 5, .clip = {0, 0, 64, 64}};
    // Each differs from the plain one in one field, the low half of the picture's number kept.
    for (const auto& [name, other] : std::initializer_list<std::pair<const char*, Material>>{
             {"grey", {.textureId = 5, .clip = {0, 0, 64, 64}, .grey = true}},
             {"additive", {.textureId = 5, .clip = {0, 0, 64, 64}, .additive = true}},
             {"clip", {.textureId = 5, .clip = {0, 0, 64, 63}}},
             {"number's high half", {.textureId = 5 + (uint64_t{1} << 32), .clip = {0, 0, 64, 64}}}}) {
        DrawList list;
        list.reset(64, 64);
        list.add(quadAt(1), other);
        list.add(quadAt(1), plain);
        ASSERT_EQ(list.getBatchCount(), 2) << name;
        // Over nothing: past the first batch, which is not of its material, into the second.
        list.add(quadAt(40), plain);
        EXPECT_EQ(list.getBatchCount(), 2) << name;
        list.add(quadAt(40), other);
        EXPECT_EQ(list.getBatchCount(), 3) << name;
    }
    // Filled again, the list keeps its batches' room but none of their materials.
    DrawList list;
    list.reset(64, 64);
    for (uint64_t id = 0; id < 6; ++id) list.add(quadAt(1), {.textureId = id, .clip = {0, 0, 64, 64}});
    ASSERT_EQ(list.getBatchCount(), 6);
    list.reset(64, 64);
    list.add(quadAt(1), {.textureId = 0, .clip = {0, 0, 64, 64}});
    list.add(quadAt(40), {.textureId = 1, .clip = {0, 0, 64, 64}});
    EXPECT_EQ(list.getBatchCount(), 2);
    EXPECT_EQ(list.getQuadCount(), 2);
}

TEST_F(EngineDrawingTest, ABatchGrownIntoTheRoomThatAnotherGaveBackKeepsAndDrawsAllItsQuads) {
    // Filled three times: the second fill leaves 1,024 quads of room in the second place holding 200; the third gives
    // that room back and then puts 600 quads there, whose batch outgrows the 200 it kept and takes that room, its first
    // 200 quads moved over. The list draws what a list filled once with the third fill draws.
    const auto quadOf = [](uint64_t material, int i) {
        const float x = static_cast<float>(i % 40) * 4, y = static_cast<float>(i / 40 % 16) * 4;
        const Color color{static_cast<uint8_t>(40 * material), static_cast<uint8_t>(i), static_cast<uint8_t>(i / 3),
                          255};
        const auto corner = [&](float cx, float cy) { return Vertex{cx, cy, color, 0, 0}; };
        return Quad{corner(x, y), corner(x + 3, y), corner(x + 3, y + 3), corner(x, y + 3)};
    };
    const auto fill = [&](DrawList& list, std::initializer_list<std::pair<uint64_t, int>> batches) {
        list.reset(160, 64);
        for (const auto& [material, count] : batches) {
            for (int i = 0; i < count; ++i)
                list.add(quadOf(material, i), {.textureId = material, .clip = {0, 0, 160, 64}});
        }
        list.filled();
    };
    constexpr uint64_t ONE = 1, SMALL = 2, MANY = 3;
    DrawList refilled, once;
    fill(refilled, {{SMALL, 200}, {MANY, 600}});
    fill(refilled, {{ONE, 1}, {SMALL, 200}, {MANY, 600}});
    fill(refilled, {{ONE, 1}, {MANY, 600}, {SMALL, 200}});
    fill(once, {{ONE, 1}, {MANY, 600}, {SMALL, 200}});
    EXPECT_EQ(refilled.getQuadCount(), 801);
    EXPECT_TRUE(refilled.looksLike(once));
    const auto canvas = Canvas::createOffscreen(160, 64);
    EXPECT_EQ(refilled.rasterise(*canvas, WHITE).bytes, once.rasterise(*canvas, WHITE).bytes);
}

TEST_F(EngineDrawingTest, ARunOfManyBatchesAcrossManyColumnsJoinsAsItsQuadsWouldOneByOne) {
    // A list 1,280 pixels wide on squares of 4 pixels: 321 columns. Under a cover, a quad of each of 300 pictures,
    // each in squares of its own; then, over the cover, a quad of each picture in the same place and one apart. Both
    // the run's 300 batches and its columns take more than a byte, where a run whose covered squares are ordered
    // wrongly loses a batch's squares under the cover and joins it to the batch under the cover.
    constexpr int PICTURES = 300;
    const auto corner = [](float x, float y) { return Vertex{x, y, {}, 0, 0}; };
    const auto quadAt = [&](float left, float top) {
        return Quad{corner(left, top), corner(left + 3, top), corner(left + 3, top + 3), corner(left, top + 3)};
    };
    const auto materialOf = [](uint64_t id) { return Material{.textureId = id, .clip = {0, 0, 1280, 64}}; };
    const auto under = [&](DrawList& list) {
        list.reset(1280, 64);
        for (int i = 0; i < PICTURES; ++i) list.add(quadAt(4.f * i, 1), materialOf(i));
        list.add({corner(0, 0), corner(1280, 0), corner(1280, 8), corner(0, 8)}, materialOf(PICTURES));
    };
    DrawList scratch;
    scratch.reset(1280, 64);
    std::vector<DrawList::Piece> pieces;
    for (int i = 0; i < PICTURES; ++i) {
        for (const Quad& quad : {quadAt(4.f * i, 2), quadAt(1276.f - 4.f * i, 40)}) {
            const Material material = materialOf(i);
            pieces.push_back({quad, material, *scratch.add(quad, material)});
        }
    }
    DrawList oneByOne, inOneStep;
    under(oneByOne);
    for (const auto& [quad, material, digest] : pieces) oneByOne.add(quad, material, digest);
    under(inOneStep);
    inOneStep.add(*inOneStep.runOf(pieces));
    EXPECT_EQ(oneByOne.getBatchCount(), 2 * PICTURES + 1);
    EXPECT_EQ(inOneStep.getBatchCount(), oneByOne.getBatchCount());
    EXPECT_TRUE(inOneStep.looksLike(oneByOne));
}

TEST_F(EngineDrawingTest, ARunsBatchJoinsAnEarlierBatchOfItsMaterialPastWhatLiesAFewPixelsFromIt) {
    // On a list 720 high, squares of 8 pixels. A box of one material, then a box of another on the same row whose
    // square a kept tree's box shares: a few pixels from it, the run's box joins the first batch, drawn before the
    // second box, and the picture is the one of adding it after that box. A pixel nearer, it may touch the second
    // box's pixels and takes a batch of its own.
    constexpr int WIDTH = 64, HEIGHT = 720;
    const auto boxAt = [](float left, float right, Color color) {
        const auto corner = [&](float x, float y) { return Vertex{x, y, color, 0, 0}; };
        return Quad{corner(left, 2), corner(right, 2), corner(right, 6), corner(left, 6)};
    };
    const Material first{.clip = {0, 0, WIDTH, HEIGHT}}, second{.clip = {0, 0, WIDTH - 1, HEIGHT}};
    const auto canvas = Canvas::createOffscreen(WIDTH, HEIGHT);
    for (const auto& [left, batches] : {std::pair{15.5f, 2}, {14.5f, 3}}) {
        const auto under = [&](DrawList& list) {
            list.reset(WIDTH, HEIGHT);
            list.add(boxAt(0, 6, RED), first);
            list.add(boxAt(8, 12, BLUE.withAlpha(128)), second);
        };
        DrawList scratch;
        scratch.reset(WIDTH, HEIGHT);
        const Quad kept = boxAt(left, 20, GREEN.withAlpha(128));
        const std::vector<DrawList::Piece> pieces{{kept, first, *scratch.add(kept, first)}};
        DrawList oneByOne, inOneStep;
        under(oneByOne);
        oneByOne.add(kept, first, pieces[0].digest);
        under(inOneStep);
        inOneStep.add(*inOneStep.runOf(pieces));
        EXPECT_EQ(oneByOne.getBatchCount(), 3) << left;
        EXPECT_EQ(inOneStep.getBatchCount(), batches) << left;
        EXPECT_TRUE(inOneStep.looksLike(oneByOne)) << left;
        EXPECT_EQ(inOneStep.rasterise(*canvas, WHITE).bytes, oneByOne.rasterise(*canvas, WHITE).bytes) << left;
        // A quad added after the run over all three lies over all three: the squares under the run keep the second
        // box's batch, which it may join.
        for (DrawList* list : {&oneByOne, &inOneStep}) list->add(boxAt(0, 30, RED.withAlpha(60)), second);
        EXPECT_EQ(inOneStep.rasterise(*canvas, WHITE).bytes, oneByOne.rasterise(*canvas, WHITE).bytes) << left;
    }
}

TEST_F(EngineDrawingTest, ARunDrawnByItselfRoundARegionShowsItsPiecesAloneOverWhatTheCanvasHeld) {
    // Half see-through quads of two colours laid over each other by turns, under two clips, as a frame's top over
    // what lies under it: the run of the frame, drawn in the pieces round a region, must show there what a list of
    // those quads alone shows, over what the canvas held, and leave the region as it was.
    constexpr int WIDTH = 320, HEIGHT = 200;
    const auto quadAt = [](float left, float top, Color color) {
        const auto corner = [&](float x, float y) { return Vertex{x, y, color, 0, 0}; };
        return Quad{corner(left, top), corner(left + 90, top), corner(left + 90, top + 70), corner(left, top + 70)};
    };
    const Material wide{.clip = {0, 0, WIDTH, HEIGHT}}, narrow{.clip = {20, 10, 250, 150}};
    DrawList alone;
    alone.reset(WIDTH, HEIGHT);
    std::vector<DrawList::Piece> pieces;
    for (int i = 0; i < 12; ++i) {
        const Quad quad = quadAt(20.f * i, 11.f * i, i % 2 ? RED.withAlpha(160) : BLUE.withAlpha(100));
        const Material& material = i % 3 ? wide : narrow;
        pieces.push_back({quad, material, *alone.add(quad, material)});
    }
    DrawList frame;
    frame.reset(WIDTH, HEIGHT);
    frame.add(quadAt(0, 0, WHITE), wide);
    const auto run = frame.runOf(pieces);
    frame.add(*run);
    const PixelRect leftOut{100, 60, 80, 50};
    const PixelRect round[] = {{0, 0, WIDTH, 60}, {0, 110, WIDTH, 90}, {0, 60, 100, 50}, {180, 60, 140, 50}};
    const auto held = [&] {
        auto canvas = Canvas::createOffscreen(WIDTH, HEIGHT);
        canvas->clear(GREEN);
        canvas->readPixels();
        return canvas;
    };
    const auto fromRun = held(), fromAlone = held();
    for (const PixelRect& piece : round) frame.submit(*run, *fromRun, piece);
    alone.submit(*fromAlone);
    const Image drawn = fromRun->readPixels(), expected = fromAlone->readPixels(), before = held()->readPixels();
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const bool inside =
                x >= leftOut.x && x < leftOut.x + leftOut.width && y >= leftOut.y && y < leftOut.y + leftOut.height;
            const size_t at = (static_cast<size_t>(y) * WIDTH + x) * 4;
            const auto& want = inside ? before.bytes : expected.bytes;
            ASSERT_TRUE(std::equal(drawn.bytes.begin() + at, drawn.bytes.begin() + at + 4, want.begin() + at))
                << x << ", " << y;
        }
    }
    EXPECT_NE(drawn.bytes, before.bytes);
}

TEST_F(EngineDrawingTest, AFrameThatLooksLikeTheLastIsNotDrawn) {
    auto& label = place(Label::create("12"));
    EXPECT_TRUE(stage.draw());
    stage.tick(1);
    EXPECT_FALSE(stage.draw());
    label.setString("13");
    EXPECT_TRUE(stage.draw());
}

TEST_F(EngineDrawingTest, AFrameDrawnInPartsIsTheFrameDrawnWhole) {
    Label& count = placeBusyScene();

    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}}) {
        KeptScreen screen(width, height);
        double drawnShare = 0;
        for (int frame = 0; frame < 40; ++frame) {
            stage.tick(0.07f);
            count.setString(std::to_string(frame % 10));
            screen.renderer.draw(root);
            drawnShare += screen.renderer.getDrawnShare();
            ASSERT_TRUE(screen.wasAsIfWhole(root)) << width << " frame " << frame;
        }
        // Scaled pictures are cut where a region ends like any other, so a frame draws little more than what moved.
        EXPECT_LT(drawnShare / 40, 0.5) << width;
    }
}

TEST_F(EngineDrawingTest, APanelSurveyedOffScreenLeavesTheFrameToDrawOnlyWhatChanged) {
    // Its glyphs and its small picture are put on the pages that the screen draws from, and pasted in the next frame
    // into room that nothing drawn shows: that frame draws only the dot that moved.
    Image icon(30, 30);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) std::memcpy(icon.at(x, y), &BLUE, sizeof BLUE);
    }
    icon.savePng(scratchFolder() / "icon.png");
    place(Sprite::create("quarters.png"), {100, 100});
    place(Label::create("12", {.fontSize = 30}), {300, 100});
    auto& dot = place(ColorLayer::create(RED, {6, 6}), {600, 300});
    KeptScreen screen;
    screen.renderer.draw(root);
    auto panel = Node::create({400, 300});
    panel->addChild(Sprite::create("icon.png"));
    panel->addChild(Label::create("新的字", {.fontSize = 30}));
    const std::vector<Texture*> undecoded = screen.renderer.findUndecoded(*panel);
    ASSERT_EQ(undecoded.size(), 1u);
    undecoded[0]->decodeInBackground(true);
    dot.setPosition({610, 300});
    ASSERT_TRUE(screen.renderer.draw(root));
    EXPECT_LT(screen.renderer.getDrawnShare(), 0.05);
    EXPECT_TRUE(screen.wasAsIfWhole(root));

    // Shown on the screen too while its thread decodes it, its slot shows clear. Pasted there once it has come, over
    // what a drawn quad shows, it has its frame drawn whole.
    place(Sprite::create("icon.png"), {800, 100});
    ASSERT_TRUE(screen.renderer.draw(root));
    ASSERT_TRUE(decodedUntil([&] { return !undecoded[0]->isDecodingInBackground(); }, 500, [&] { stage.tick(0); }));
    dot.setPosition({620, 300});
    ASSERT_TRUE(screen.renderer.draw(root));
    EXPECT_TRUE(screen.wasAsIfWhole(root)) << "the icon's slot left clear";
}

TEST_F(EngineDrawingTest, FiguresThatTurnAllOverTheScreenRedrawBoxesRoundThemAndNotTheirBounds) {
    // Forty small pictures spread over a backdrop, two rows of them turning in every frame, another row every other.
    // Their changed squares make far more runs than a frame draws, which join into a few boxes.
    for (int x = 0; x < 1280; x += 40) {
        for (int y = 0; y < 720; y += 40) place(Sprite::create("quarters.png"), {x, y});
    }
    std::vector<Node*> figures;
    for (int i = 0; i < 40; ++i) {
        auto& figure =
            place(ColorLayer::create(i % 2 ? RED : GREEN, {20, 24}), {30.f + i % 10 * 125, 60.f + i / 10 * 170});
        figures.push_back(&figure);
    }
    KeptScreen screen;
    Renderer& renderer = screen.renderer;
    renderer.draw(root);
    for (int frame = 0; frame < 6; ++frame) {
        for (size_t i = 0; i < figures.size(); ++i) {
            const size_t row = i / 10;
            if (row < 2 || (row == 2 && frame % 2 == 0)) figures[i]->setRotation(static_cast<float>(frame * 37 + i));
        }
        ASSERT_TRUE(renderer.draw(root));
        EXPECT_GT(renderer.getDrawnShare(), 0) << frame;
        EXPECT_LT(renderer.getDrawnShare(), 0.3) << frame;
        ASSERT_TRUE(screen.wasAsIfWhole(root)) << "frame " << frame;
    }
}

TEST_F(EngineDrawingTest, ARegionDrawnAgainNarrowsOnlyToWhereTheFramesCanDiffer) {
    // Each change is drawn in parts and then whole: what a narrowed region leaves out must be as the frame before drew
    // it. Two pictures overlap beside a dot that changes colour in every frame, whose squares join theirs.
    for (int x = 0; x < 640; x += 40) {
        for (int y = 0; y < 400; y += 40) place(Sprite::create("quarters.png"), {x, y});
    }
    auto& under = place(Sprite::create("quarters.png"), {200, 200});
    auto& over = place(Sprite::create("quarters.png"), {220, 210});
    auto& dot = place(ColorLayer::create(RED, {6, 6}), {262, 205});
    Node* twin = nullptr;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the lower one raised", [&] { under.setZOrder(1); }},
        {"the upper one raised again", [&] { over.setZOrder(2); }},
        {"one hidden", [&] { under.setVisible(false); }},
        {"shown again", [&] { under.setVisible(true); }},
        {"moved by a pixel", [&] { over.setPosition(221, 210); }},
        // Off the backdrop's places neither has a twin, and each one's place in the frame before is looked up by
        // itself: the two swapped where they meet keep their region whole though only the dot moved into it.
        {"the lower one moved off the backdrop's places", [&] { under.setPosition(201, 201); }},
        {"the lower one raised over the other, the dot moved onto them",
         [&] {
             under.setZOrder(3);
             dot.setPosition(230, 220);
         }},
        {"a twin laid on it",
         [&] {
             twin = &place(Sprite::create("quarters.png"), {221, 210});
         }},
        {"the first of the two taken away", [&] { over.removeFromParent(); }},
        {"the twin moved under the other", [&] { twin->setZOrder(-1); }},
    };
    KeptScreen screen;
    Renderer& renderer = screen.renderer;
    renderer.draw(root);
    int frame = 0;
    for (const auto& [name, change] : changes) {
        change();
        dot.setColor(++frame % 2 ? GREEN : BLUE);
        ASSERT_TRUE(renderer.draw(root)) << name;
        EXPECT_LT(renderer.getDrawnShare(), 0.05) << name;
        ASSERT_TRUE(screen.wasAsIfWhole(root)) << name;
    }
}

TEST_F(EngineDrawingTest, AFrameDrawnInBandsIsTheFrameDrawnInOnePiece) {
    Label& count = placeBusyScene();
    // Light added over a tinted, stretched and turned picture, and a dot cut into triangles, across many bands.
    auto& tinted = place(Sprite::create("quarters.png"), {600, 80});
    tinted.setColor(GREEN);
    tinted.setOpacity(200);
    tinted.setScale(3.3f, 2.1f);
    tinted.runAction(act::repeatForever(act::rotateBy(2, 45)));
    place(ColorLayer::create(RED.withAlpha(120), {500, 300}), {500, 100}).setAdditive(true);
    place(DrawNode::create()).drawDot({800, 400}, 90, BLUE.withAlpha(150));

    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}}) {
        Renderer inOnePiece, inBands;
        const auto one = Canvas::createOffscreen(width, height), several = Canvas::createOffscreen(width, height);
        one->setBands(1);
        // An odd count cuts shapes at rows of every kind; the rows of the screen's work are shared out unevenly.
        several->setBands(7);
        for (const auto& [renderer, canvas] : {std::pair{&inOnePiece, one.get()}, {&inBands, several.get()}}) {
            renderer->setScreen(*canvas);
            renderer->resize(width, height);
        }
        for (int frame = 0; frame < 30; ++frame) {
            stage.tick(0.09f);
            count.setString(std::to_string(frame % 10));
            inOnePiece.draw(root);
            inBands.draw(root);
            ASSERT_EQ(one->readPixels().bytes, several->readPixels().bytes) << width << " frame " << frame;
        }
        EXPECT_EQ(inOnePiece.screenshot(root).bytes, inBands.screenshot(root).bytes) << width;
    }
}

TEST_F(EngineDrawingTest, AKeptPictureIsPaintedAnewWhenAnythingThatItShowsChanges) {
    struct Scene {
        ClippingNode& box;
        Node& holder;
        Label& label;
        NineSlice& panel;
        Sprite& sprite;
        TexturePtr pixels;  // a picture made in memory, shown beside the others
    };
    // Pictures too large to share a page, whose places there could change, so that all of them are kept.
    const auto filled = [](int side, const std::function<Color(int x, int y)>& color) {
        Image image(side, side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const Color pixel = color(x, y);
                std::memcpy(image.at(x, y), &pixel, sizeof pixel);
            }
        }
        return image;
    };
    filled(160, [](int x, int y) {
        return y < 80 ? (x < 80 ? RED : GREEN) : (x < 80 ? BLUE : WHITE);
    }).savePng(scratchFolder() / "large.png");
    const Image green = filled(20, [](int, int) { return GREEN; });
    const Image red = filled(10, [](int, int) { return RED; });
    const std::pair<const char*, std::function<void(Scene&)>> cases[] = {
        {"place", [](Scene& s) { s.label.setPosition(s.label.getPosition() + Vec2(13, 7)); }},
        {"size", [](Scene& s) { s.panel.setContentSize(240, 90); }},
        {"colour", [](Scene& s) { s.sprite.setColor(GREEN); }},
        {"text colour", [](Scene& s) { s.label.setTextColor(RED); }},
        {"opacity", [](Scene& s) { s.label.setOpacity(90); }},
        {"visibility", [](Scene& s) { s.panel.setVisible(false); }},
        {"picture", [](Scene& s) { s.sprite.setSpriteFrame(SpriteFrame::whole(s.pixels)); }},
        {"text", [](Scene& s) { s.label.setString("霜原新"); }},
        {"font size", [](Scene& s) { s.label.setFontSize(30); }},
        {"outline", [](Scene& s) { s.label.setOutline(BLUE, 3); }},
        {"mirrored", [](Scene& s) { s.sprite.setFlippedX(true); }},
        {"a child", [](Scene& s) { s.panel.add<ColorLayer>(RED, Size(30, 30)); }},
        {"a child behind",
         [](Scene& s) {
             s.label.addChild(ColorLayer::create(BLUE, {20, 20}), -1);
         }},
        {"the parent's scale", [](Scene& s) { s.holder.setScale(1.3f); }},
        {"the parent's turn", [](Scene& s) { s.holder.setRotation(20); }},
        {"the parent's tint", [](Scene& s) { s.holder.setColor(BLUE); }},
        {"the parent's grey", [](Scene& s) { s.holder.setGrey(true); }},
        {"the clip", [](Scene& s) { s.box.setContentSize(200, 120); }},
        {"the clip moved",
         [](Scene& s) {
             s.box.setPosition(s.box.getPosition() + Vec2(60, 0));
             s.holder.setPosition(s.holder.getPosition() - Vec2(60, 0));
         }},
        {"pixels pasted over", [&red](Scene& s) { s.pixels->paste(red, 5, 5); }},
        {"a shaped clip",
         [](Scene& s) {
             s.box.setCircle({150, 100}, 90);
         }},
        {"an animation's frame",
         [](Scene& s) {
             s.sprite.runAction(act::call([&sprite = s.sprite, texture = s.sprite.getSpriteFrame().texture] {
                 sprite.setSpriteFrame({.texture = texture, .rect = {80, 0, 80, 80}, .size = {80, 80}});
             }));
         }},
    };
    for (const auto& [name, change] : cases) {
        root.removeAllChildren();
        auto& box = place(ClippingNode::create({400, 300}), {100, 100});
        auto& holder = box.add<Node>();
        holder.setPosition(20, 20);
        auto& panel = holder.addChild(NineSlice::create("large.png", {160, 120}));
        panel.setPosition(100, 80);
        auto& label = holder.addChild(Label::create("霜原 Ag", {.fontSize = 24, .outline = 2}));
        label.setPosition(250, 200);
        auto& sprite = holder.addChild(Sprite::create("large.png"));
        sprite.setPosition(300, 60);
        auto pixels = std::make_shared<Texture>(green);
        holder.addChild(Sprite::create(SpriteFrame::whole(pixels))).setPosition(340, 120);
        Scene scene{box, holder, label, panel, sprite, pixels};

        Renderer renderer;
        const auto screen = Canvas::createOffscreen(1280, 720);
        renderer.setScreen(*screen);
        renderer.resize(1280, 720);
        // A picture keeps its quads once it has painted the same in the frames before; the first frame may differ,
        // and what it uploads changes what the second paints. A frame in which nothing changed is not painted but in
        // a build with assertions, which paints it to check it, so here each frame is painted in every build.
        for (int frame = 0; frame < 4; ++frame) {
            stage.tick(0.1f);
            renderer.draw(root);
            renderer.collect(root);
        }
        const int quads = renderer.collect(root).getQuadCount();
        EXPECT_EQ(renderer.getKeptQuadCount(), quads) << name;
        const Image before = screen->readPixels();
        change(scene);
        stage.tick(0.1f);
        renderer.draw(root);
        const Image after = screen->readPixels();
        EXPECT_NE(after.bytes, before.bytes) << name;

        EXPECT_EQ(after.bytes, drawnAfresh(root).bytes) << name;
    }
}

TEST_F(EngineDrawingTest, AChangeDeepInAKeptTreeIsDrawnInTheNextFrame) {
    struct Scene {
        Node& panel;
        Node& row;
        Label& label;
        Sprite& icon;
        ColorLayer& mark;
    };
    const std::pair<const char*, std::function<void(Scene&)>> cases[] = {
        {"a place", [](Scene& s) { s.icon.setPosition(s.icon.getPosition() + Vec2(9, 4)); }},
        {"a text", [](Scene& s) { s.label.setString("新"); }},
        {"a fill", [](Scene& s) { s.mark.setFill(GREEN); }},
        {"hidden", [](Scene& s) { s.mark.setVisible(false); }},
        {"an order", [](Scene& s) { s.icon.setZOrder(1); }},
        {"a child added",
         [](Scene& s) {
             s.label.addChild(ColorLayer::create(RED, {12, 12}));
         }},
        {"a child taken away", [](Scene& s) { s.mark.removeFromParent(); }},
        {"the row moved", [](Scene& s) { s.row.setPosition(s.row.getPosition() + Vec2(0, 30)); }},
        {"changed while away",
         [](Scene& s) {
             auto row = s.row.detach();
             s.icon.setPosition(s.icon.getPosition() + Vec2(40, 0));
             s.mark.setFill(GREEN);
             s.panel.addChild(std::move(row));
         }},
    };
    for (const auto& [name, change] : cases) {
        root.removeAllChildren();
        // A panel of rows and a box among them that moves in every frame, so that each row keeps its own tree.
        auto& panel = place(Node::create({600, 400}), {100, 100});
        auto& moving = panel.addChild(ColorLayer::create(BLUE, {20, 20}));
        Node* rows[3] = {};
        for (int i = 0; i < 3; ++i) {
            Node& row = *(rows[i] = &panel.add<Node>());
            row.setPosition(20, 20 + 120 * i);
            row.add<Sprite>("quarters.png").setPosition(40, 40);
            auto& words = row.addChild(Label::create(fmt::format("行{}", i), {.fontSize = 24}));
            words.setPosition(140, 40);
            // Over a corner of the picture.
            row.addChild(ColorLayer::create(WHITE, {16, 16})).setPosition(40, 40);
        }
        Node& row = *rows[1];
        const auto children = row.getChildren();
        Scene scene{panel, row, static_cast<Label&>(*children[1]), static_cast<Sprite&>(*children[0]),
                    static_cast<ColorLayer&>(*children[2])};

        KeptScreen screen;
        for (int frame = 0; frame < 4; ++frame) {
            moving.setPosition(500 + frame, 300);
            stage.tick(0.1f);
            screen.renderer.draw(root);
        }
        // All but the moving box's quad are added again without painting the rows.
        EXPECT_EQ(screen.renderer.getKeptQuadCount(), screen.renderer.collect(root).getQuadCount() - 1) << name;
        const Image before = screen.canvas->readPixels();
        change(scene);
        stage.tick(0.1f);
        screen.renderer.draw(root);
        const Image after = screen.canvas->readPixels();
        EXPECT_NE(after.bytes, before.bytes) << name;

        EXPECT_EQ(after.bytes, drawnAfresh(root).bytes) << name;
        // Then every row is kept again once it stands still, the frame after the pictures' pages have been copied
        // back to this screen from the other.
        for (int frame = 0; frame < 4; ++frame) {
            moving.setPosition(520 + frame, 300);
            stage.tick(0.1f);
            screen.renderer.draw(root);
        }
        EXPECT_EQ(screen.renderer.getKeptQuadCount(), screen.renderer.collect(root).getQuadCount() - 1) << name;
        EXPECT_TRUE(screen.wasAsIfWhole(root)) << name;
    }
}

TEST_F(EngineDrawingTest, AKeptTreeAddedInOneStepLiesOverWhatCameBeforeItAndUnderWhatComesAfter) {
    // Two pictures of the page that the row's picture lies on move in every frame, one drawn before the row, under
    // its picture, and one after it, over its text, so that each could join the row's batch of that page.
    auto& under = place(Sprite::create("quarters.png"));
    auto& row = place(Node::create({300, 100}), {100, 100});
    row.add<Sprite>("quarters.png").setPosition(40, 40);
    row.addChild(Label::create("行", {.fontSize = 24})).setPosition(100, 40);
    auto& over = place(Sprite::create("quarters.png"));
    KeptScreen screen;
    drawWhileMoving(screen, {{&under, {110, 110}}, {&over, {180, 125}}});
    EXPECT_EQ(screen.renderer.getKeptQuadCount(), screen.renderer.collect(root).getQuadCount() - 2);
    EXPECT_EQ(screen.canvas->readPixels().bytes, drawnAfresh(root).bytes);
}

TEST_F(EngineDrawingTest, AKeptTreeAddedInOneStepJoinsTheBatchesOfWhatLiesUnderEachOfItsPictures) {
    // Drawn before the row, a moving picture and a box over it, at the right of the screen. The row's picture lies
    // at the left, over nothing, and its box at the right, over the moving box: each of the row's batches can join the
    // batch of its kind drawn before the row, as the quads painted one by one do.
    auto& picture = place(Sprite::create("quarters.png"));
    auto& box = place(ColorLayer::create(RED, {30, 30}));
    auto& row = place(Node::create({700, 100}), {100, 100});
    row.add<Sprite>("quarters.png").setPosition(40, 40);
    row.addChild(ColorLayer::create(BLUE, {30, 30})).setPosition(620, 30);
    KeptScreen screen;
    drawWhileMoving(screen, {{&picture, {700, 140}}, {&box, {700, 130}}});
    const int kept = screen.renderer.getKeptQuadCount();
    const DrawList& list = screen.renderer.collect(root);
    EXPECT_EQ(kept, list.getQuadCount() - 2);
    KeptScreen fresh;
    EXPECT_EQ(list.getBatchCount(), fresh.renderer.collect(root).getBatchCount());
    EXPECT_EQ(screen.canvas->readPixels().bytes, drawnAfresh(root).bytes);
}

TEST_F(EngineDrawingTest, AFrameIsPaintedOnlyWhenSomethingThatItShowsHasChanged) {
    KeptScreen screen;
    auto& sprite = place(Sprite::create("quarters.png"), {100, 100});
    auto& label = place(Label::create("霜原", {.fontSize = 20}), {300, 100});
    auto& bar = place(ProgressTimer::create("quarters.png"), {500, 100});
    bar.setPercentage(50);
    auto& shapes = place(DrawNode::create());
    auto& layer = place(ColorLayer::create(RED, {30, 30}), {700, 100});
    auto& front = place(ColorLayer::create(BLUE, {30, 30}), {710, 110});
    auto away = Node::create();
    auto& unseen = away->add<Sprite>("quarters.png");
    const std::tuple<const char*, std::function<void()>, bool> cases[] = {
        {"nothing", [] {}, false},
        {"the same place and colour again",
         [&] {
             sprite.setPosition(sprite.getPosition());
             sprite.setColor(WHITE);
         },
         false},
        {"the same text again", [&] { label.setString("霜原"); }, false},
        {"a node off the screen", [&] { unseen.setPosition(40, 40); }, false},
        {"a place", [&] { sprite.setPosition(120, 100); }, true},
        {"a text", [&] { label.setString("新"); }, true},
        {"a text colour", [&] { label.setTextColor(GREEN); }, true},
        {"a picture", [&] { sprite.setSpriteFrame(bar.getSpriteFrame()); }, true},
        {"a percentage", [&] { bar.setPercentage(80); }, true},
        {"a shape",
         [&] {
             shapes.drawDot({50, 50}, 5, GREEN);
         },
         true},
        {"a fill", [&] { layer.setFill(GREEN); }, true},
        {"an order", [&] { layer.setZOrder(5); }, true},
        {"a node removed", [&] { front.removeFromParent(); }, true},
        {"a node added", [&] { root.addChild(std::move(away)); }, true},
    };
    for (const auto& [name, change, changes] : cases) {
        screen.renderer.draw(root);
        screen.renderer.draw(root);
        ASSERT_TRUE(screen.renderer.isStill()) << name;
        change();
        stage.tick(0.1f);
        EXPECT_EQ(screen.renderer.isStill(), !changes) << name;
        screen.renderer.draw(root);
        EXPECT_TRUE(screen.renderer.isStill()) << name;
        EXPECT_TRUE(screen.wasAsIfWhole(root)) << name;
    }
}

TEST_F(EngineDrawingTest, APictureKeepsItsQuadsOnlyWhileItStandsStill) {
    // Too large to share a page, where a picture is painted in every frame.
    Image image(160, 160);
    std::ranges::fill(image.bytes, 200);
    const SpriteFrame frame = SpriteFrame::whole(std::make_shared<Texture>(image));
    auto& sprite = place(Sprite::create(frame), {100, 100});
    // A hidden node that moves in every frame keeps the screen's tree from being kept whole, which would add the
    // picture's quad again whether the picture kept it or not.
    auto& ticker = place(Node::create());
    ticker.setVisible(false);
    // What a node keeps is its own, whichever renderer paints it: a twin, moved alike, is what a fresh renderer draws
    // in each frame, so that it paints nothing of the kept picture's in between.
    const auto twins = Node::create(root.getContentSize());
    auto& twin = twins->addChild(Sprite::create(frame));
    twin.setAnchorPoint(anchor::BOTTOM_LEFT);
    Renderer renderer;
    const auto screen = Canvas::createOffscreen(640, 480);
    renderer.setScreen(*screen);
    renderer.resize(640, 480);
    // M moves the picture before the frame, S leaves it; each frame tells whether its one quad was kept.
    const std::string steps = "SMMMSSSSMSSSMSMS";
    std::string kept;
    for (const char step : steps) {
        if (step == 'M') sprite.setPosition(sprite.getPosition() + Vec2(7, 3));
        twin.setPosition(sprite.getPosition());
        ticker.setPositionX(ticker.getPositionX() + 1);
        stage.tick(0.1f);
        renderer.draw(root);
        kept += renderer.getKeptQuadCount() == 1 ? 'K' : '.';
        EXPECT_EQ(screen->readPixels().bytes, drawnAfresh(*twins, 640, 480).bytes) << kept;
    }
    EXPECT_EQ(kept, "......KK...K....");
}

TEST_F(EngineDrawingTest, GlyphsKeptOnlyOnOneCanvasAreDrawnAgainOnAnother) {
    auto& line = place(Label::create("霜原烬歌 Ag", {.fontSize = 28, .outline = 2}), {100, 300});
    place(Label::create("霜原", {.fontSize = 40, .bold = true}), {100, 400});
    Renderer renderer;
    const auto first = Canvas::createOffscreen(640, 480), second = Canvas::createOffscreen(640, 480);
    const auto drawOn = [&](Canvas& canvas) {
        renderer.setScreen(canvas);
        renderer.resize(640, 480);
        renderer.draw(root);
        return canvas.readPixels();
    };
    const Image before = drawOn(*first);
    EXPECT_EQ(drawOn(*second).bytes, before.bytes);
    // New glyphs on a page whose older ones were drawn again, and back on the first canvas.
    line.setString("霜原烬歌 Ag 新字");
    const Image added = drawOn(*second);
    EXPECT_NE(added.bytes, before.bytes);
    EXPECT_EQ(drawOn(*first).bytes, added.bytes);
}

TEST_F(EngineDrawingTest, TextHasItsColourInsideItsOutline) {
    const auto& label = place(Label::create("■", {.fontSize = 60, .color = RED, .outline = 3, .outlineColor = BLUE}));
    std::vector<Vec2> column;
    for (int y = 0; y < label.getHeight(); ++y) column.emplace_back(label.getWidth() / 2, y);
    EXPECT_THAT(look(column), testing::MatchesRegex(R"(\.+\??B+\??R+\??B+\??\.+)"));
}

TEST_F(EngineDrawingTest, BlursWhatIsBehindAndRendersANodeToATexture) {
    auto& half = place(ColorLayer::create(WHITE, {640, 720}));
    place(BlurredBackdrop::create({1280, 360}));
    EXPECT_EQ(look({{600, 100}, {638, 100}, {700, 100}, {638, 500}}), "W?.W");

    half.setContentSize(40, 40);
    half.setFill(RED.withAlpha(0));
    half.add<ColorLayer>(GREEN, Size(20, 20));
    const auto copy = stage.renderToTexture(half);
    root.removeAllChildren();
    place(ColorLayer::create(BLUE, {40, 40}));
    place(Sprite::create(SpriteFrame::whole(copy)));
    EXPECT_EQ(lookAtQuarters(), "BBGB");
}

TEST(EngineBlur, EachPixelIsTheMeanOfThoseWithinReachAcrossThenDownThatLieInThePicture) {
    Image picture(37, 23);
    std::mt19937 random(7);
    for (uint8_t& byte : picture.bytes) byte = static_cast<uint8_t>(random());
    // Worked out window by window, each channel's sum divided by the count of pixels in it.
    const auto meansOf = [](const Image& from, int reach, bool across) {
        Image means(from.width, from.height);
        for (int y = 0; y < from.height; ++y) {
            for (int x = 0; x < from.width; ++x) {
                int sums[4] = {}, count = 0;
                for (int step = -reach; step <= reach; ++step) {
                    const int column = across ? x + step : x, row = across ? y : y + step;
                    if (column < 0 || column >= from.width || row < 0 || row >= from.height) continue;
                    ++count;
                    for (int channel = 0; channel < 4; ++channel) sums[channel] += from.at(column, row)[channel];
                }
                for (int channel = 0; channel < 4; ++channel)
                    means.at(x, y)[channel] = static_cast<uint8_t>(sums[channel] / count);
            }
        }
        return means;
    };
    // Reaches within the picture, and past both its sides.
    for (const int reach : {1, 2, 5, 40}) {
        EXPECT_EQ(blurred(picture, reach).bytes, meansOf(meansOf(picture, reach, true), reach, false).bytes)
            << "reach " << reach;
    }
}

TEST_F(EngineDrawingTest, AVeilReachingPastTheScreenDimsEveryCornerOfIt) {
    place(ColorLayer::create(WHITE, {1280, 720}));
    // Within reach of the screen the veil is drawn as it stands; far beyond, it is cut to the screen first.
    for (const auto& [corner, size] :
         {std::pair{Vec2(-1360, -1640), Size(4000, 4000)}, {{-9000, -9000}, {20000, 20000}}}) {
        auto& veil = place(ColorLayer::create(BLACK.withAlpha(153), size), corner);
        const Image shot = stage.screenshot();
        for (const auto& [x, y] : {std::pair{0, 0}, {1279, 0}, {640, 360}, {0, 719}, {1279, 719}}) {
            EXPECT_NEAR(shot.colorAt(x, y).r, 102, 2) << size.width << " at " << x << "," << y;
        }
        veil.removeFromParent();
        pass(0.1f);
    }
}

TEST_F(EngineDrawingTest, TheVisibleWidthFollowsTheWindowWithinLimits) {
    stage.visibleRectChanged.connect(root, note("changed"));
    for (const auto& [width, height, visible] : {std::tuple{2560, 1440, 1280}, {4000, 720, 1680}, {480, 720, 960}}) {
        stage.setPixelSize(width, height);
        EXPECT_EQ(stage.getVisibleRect(), Rect(0, 0, visible, 720));
    }
    EXPECT_EQ(log, "changed changed");
    place(ColorLayer::create(RED, {5000, 5000}));
    EXPECT_EQ(look({{240, 175}, {240, 185}, {240, 535}, {240, 545}}), ".RR.");
}

TEST_F(EngineDrawingTest, ABurstOfParticlesEndsAndRemovesItself) {
    const Handle<ParticleSystem> burst = place(ParticleSystem::create({.picture = "quarters.png",
                                                                       .maxParticles = 20,
                                                                       .duration = 0.4f,
                                                                       .removeWhenFinished = true,
                                                                       .speed = {100, 50}}),
                                               {300, 300});
    pass(0.5f);
    EXPECT_EQ(stage.collect().quads, 20);
    pass(1.1f);
    EXPECT_FALSE(burst);
}

TEST_F(EngineDrawingTest, APanelOpenedOverTheScreenDrawsItselfOverWhatTheScreenShowsAndThePictureStaysTheSame) {
    // A walker under the panels, a count that changes while they open, and panels that each dim the whole screen.
    for (int x = 0; x < 1280; x += 40) {
        for (int y = 0; y < 720; y += 40) place(Sprite::create("quarters.png"), {x, y});
    }
    auto& walker = place(Sprite::create("quarters.png"), {100, 100});
    auto& count = place(Label::create("0", {.fontSize = 30, .outline = 2}), {1100, 60});
    auto& patch = place(ColorLayer::create(GREEN, {360, 240}), {700, 380});
    const auto openPanel = [&](Vec2 corner, Size size) -> Node& {
        auto& panel = place(Node::create());
        panel.addChild(ColorLayer::create(BLACK.withAlpha(120), {1400, 900})).setPosition({-60, -90});
        panel.addChild(NineSlice::create("quarters.png", size)).setPosition(corner);
        panel.addChild(Label::create("面板", {.fontSize = 26})).setPosition(corner + Vec2(40, 20));
        return panel;
    };
    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}}) {
        walker.setPosition({100, 100});
        KeptScreen screen(width, height);
        screen.renderer.draw(root);
        Node* lower = nullptr;
        Node* upper = nullptr;
        // `under`: the frame is the one on screen with a dim and a panel laid over it, and draws again only so much
        // of the screen under them (0: it is not): a little, with the top drawn whole over it, or more, with the top
        // drawn round it.
        constexpr double LITTLE = 0.05, MORE = 0.3;
        const std::tuple<const char*, double, std::function<void()>> frames[] = {
            {"a panel opened while the count changes", LITTLE,
             [&] { lower = &openPanel(Vec2(200, 100), Size(800, 500)); }},
            {"the walker under it", 0, [&] { walker.setPosition(Vec2(104, 100)); }},
            {"the walker again", 0, [&] { walker.setPosition(Vec2(108, 101)); }},
            {"a panel over that panel", LITTLE, [&] { upper = &openPanel(Vec2(400, 200), Size(300, 200)); }},
            {"the walker under both", 0, [&] { walker.setPosition(Vec2(112, 101)); }},
            {"the upper one faded", 0, [&] { upper->setOpacity(128); }},
            {"the upper one closed", 0, [&] { upper->removeFromParent(); }},
            {"the lower one closed", 0, [&] { lower->removeFromParent(); }},
            {"it opened again while the walker moves", LITTLE,
             [&] {
                 lower = &openPanel(Vec2(200, 100), Size(800, 500));
                 walker.setPosition(Vec2(116, 100));
             }},
            {"the panel's body moved", 0, [&] { lower->getChildren().at(1)->setPosition(Vec2(210, 100)); }},
            {"it closed", 0, [&] { lower->removeFromParent(); }},
            {"it opened again while a patch under it changes", MORE,
             [&] {
                 lower = &openPanel(Vec2(200, 100), Size(800, 500));
                 patch.setPosition(patch.getPosition() + Vec2(8, 0));
             }},
            {"the patch again", 0, [&] { patch.setPosition(patch.getPosition() + Vec2(8, 0)); }},
            {"it closed again", 0, [&] { lower->removeFromParent(); }},
        };
        int frame = 0;
        for (const auto& [name, under, change] : frames) {
            change();
            count.setString(std::to_string(++frame));
            // Two frames: the change, and the walker a pixel up under it.
            for (int again = 0; again < 2; ++again) {
                stage.tick(0.05f);
                ASSERT_TRUE(screen.renderer.draw(root)) << name;
                if (again == 0 && under > 0) {
                    EXPECT_LT(screen.renderer.getDrawnShare(), under) << width << " " << name;
                    if (under == MORE) EXPECT_GT(screen.renderer.getDrawnShare(), LITTLE) << width << " " << name;
                    ASSERT_EQ(screen.canvas->readPixels().bytes, drawnAfresh(root, width, height).bytes) << name;
                }
                ASSERT_TRUE(screen.wasAsIfWhole(root)) << width << " " << name << " " << again;
                walker.setPosition(walker.getPosition() + Vec2(0, 1));
            }
        }
    }
}
