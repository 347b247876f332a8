// How the stage draws: pictures and their transforms, text, shapes, clipping, blurs and particles. The draw list's
// batches and the frames drawn in parts are in DrawListTest.cpp, the pictures that keep their quads in
// KeptPicturesTest.cpp.
#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "engine/BlurredBackdrop.h"
#include "engine/DrawingFixture.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/files/Atlas.h"
#include "engine/render/DrawListLayout.h"
#include "engine/render/Filters.h"
#include "engine/render/Renderer.h"
#include "support/Waiting.h"

// The sprite hangs under a plain node, so colour, grey and opacity set on the parent must reach
// the child. Each expected string reads upper left, upper right, lower left, lower right: "BRWG"
// is a clockwise quarter turn, with the blue from the lower left now at the upper left. A red tint
// multiplies, so white turns red while green and blue go black. Grey leaves white alone, half
// opacity over black is too dim to match a letter, and a position that is not a number draws
// nothing.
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
        // Each case needs a new parent and sprite, or the changes would pile up: the red tint
        // would still be on when grey is tried.
        root.removeAllChildren();
        auto& sprite = root.add().add<Sprite>("quarters.png");
        sprite.setPosition(20, 20);
        change(sprite);
        EXPECT_EQ(lookAtQuarters(), expected);
    }
}

TEST_F(EngineDrawingTest, SurvivesAnAbsurdScale) {
    auto& sprite = root.add<Sprite>("quarters.png");
    // This anchor is the middle of the red quarter, 10 across and 30 up, and it sits on the
    // stage's corner. Scaled by 1e5 the red reaches about a million units every way, so all four
    // points read red at either angle.
    sprite.setAnchorPoint(0.25f, 0.75f);
    for (const float degrees : {0.f, 30.f}) {
        sprite.setRotation(degrees);
        // The first three scales need only be drawn without harm. The finite 1e5 comes last
        // because the check below looks at it, which also shows that the infinite scale before it
        // left nothing behind.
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
        // The corner is chosen so that the picture's point (20, 30), on the seam between red and
        // green, lands at (640, 360) at either scale. At 30 the picture spans 40 to 1240 across;
        // at 1000 it starts at -19360.
        auto& sprite = place(Sprite::create("quarters.png"), {640 - 20 * scale, 360 - 30 * scale});
        sprite.setScale(scale);
        const Image screen = stage.screenshot();
        // Rows of the image count from the top, so row 359 is height 360 on the stage. The second
        // point lies a quarter of a texel left of the seam, where a linear blend gives about three
        // parts red to one part green; without smoothing its green would be 0.
        const Color seam = screen.colorAt(640, 359), reddish = screen.colorAt(640 - scale / 4, 359);
        EXPECT_NEAR(seam.r, 128, 8);
        EXPECT_NEAR(seam.g, 128, 8);
        EXPECT_GT(reddish.r, reddish.g);
        EXPECT_GT(reddish.g, 0);
        root.removeAllChildren();
    }
}

// The frame is 40 × 20 upright but lies turned in the atlas, so it takes the left 20 × 40 of the
// picture, red over blue. Turned back anticlockwise, red comes to the left and blue to the right.
// The offset of 10 lifts it into the upper half of the 40 × 40 source size, and the trimmed lower
// half stays empty: "RB..".
TEST_F(EngineDrawingTest, UndoesAnAtlasPackersTurningAndTrimming) {
    files::write(scratchFolder() / "a.plist",
                 atlasText(frameText("a/turned.png", "{{0,0},{40,20}}",
                                     "<key>rotated</key><true/><key>offset</key><string>{0,10}</string>"
                                     "<key>sourceSize</key><string>{40,40}</string>")));
    ASSERT_TRUE(frames.addSpriteFrames("a.plist"));
    EXPECT_EQ(place(Sprite::create("#a/turned.png")).getContentSize(), Size(40, 40));
    EXPECT_EQ(lookAtQuarters(), "RB..");
}

TEST_F(EngineDrawingTest, AFrameKeepsWhatItsArtSaysOfIt) {
    files::write(scratchFolder() / "a.plist",
                 atlasText(frameText("a/face.png", "{{0,0},{40,20}}", "<key>faceFrame</key><real>6.5</real>") +
                           frameText("a/bubble.png", "{{0,20},{40,20}}", "<key>tailTip</key><string>{3,19}</string>") +
                           frameText("a/plain.png", "{{0,0},{40,40}}")));
    ASSERT_TRUE(frames.addSpriteFrames("a.plist"));
    EXPECT_EQ(frames.marksOf("#a/face.png").faceFrame, 6.5f);
    // A mark that the atlas does not give stays unset even when the same frame has another one.
    EXPECT_FALSE(frames.marksOf("#a/face.png").tailTip);
    EXPECT_EQ(frames.marksOf("#a/bubble.png").tailTip, Vec2(3, 19));
    // Four ways to have no marks: a known frame without them, an unknown frame, a marked frame's
    // name without its "#", and an empty name. All answer with empty marks.
    for (const char* unsaid : {"#a/plain.png", "#a/missing.png", "a/face.png", ""})
        EXPECT_TRUE(frames.marksOf(unsaid).empty()) << unsaid;
    frames.removeSpriteFrames("a.plist");
    // The marks go with the atlas they came from, so a removed atlas leaves none behind.
    EXPECT_TRUE(frames.marksOf("#a/face.png").empty());
}

TEST_F(EngineDrawingTest, ATurnedFrameShowsEachCornerOfItsPictureWhereverTheSpriteIsTurned) {
    // The whole picture as a frame of its own and as a frame that the packer turned: turned back, the second is the
    // first a quarter turn round, also where the sprite is turned off the upright and each corner's texel counts.
    files::write(scratchFolder() / "a.plist",
                 atlasText(frameText("a/plain.png", "{{0,0},{40,40}}") +
                           frameText("a/turned.png", "{{0,0},{40,40}}", "<key>rotated</key><true/>")));
    ASSERT_TRUE(frames.addSpriteFrames("a.plist"));
    // Turns the sprite about its centre at (20, 20). The points looked at lie about 14 from there,
    // less than the 20 from the centre to an edge, so they stay inside the picture at every angle.
    const auto seen = [&](const char* frame, float angle) {
        root.removeAllChildren();
        auto& sprite = place(Sprite::create(frame));
        sprite.setAnchorPoint(anchor::CENTER);
        sprite.setPosition(20, 20);
        sprite.setRotation(angle);
        return lookAtQuarters();
    };
    // Pins the plain frame to known colours first; otherwise two frames that both drew nothing
    // would agree below.
    EXPECT_EQ(seen("#a/plain.png", 0), "RGBW");
    for (const float angle : {0.f, 30.f, 90.f, 200.f, 300.f}) {
        SCOPED_TRACE(angle);
        // Undoing the packer's clockwise turn shows the whole picture a quarter anticlockwise,
        // hence the 90 taken off. At 90 degrees, for instance, the turned frame must look like the
        // plain one upright, "RGBW".
        EXPECT_EQ(seen("#a/turned.png", angle), seen("#a/plain.png", angle - 90));
    }
}

TEST_F(EngineDrawingTest, NineSliceKeepsItsCorners) {
    // The insets of 25 at the left and top reach past the seams at 20, so the place where the four
    // colours meet lies in a corner that is not stretched. It stays 20 from the left and 20 from
    // the top, at (20, 80), with a different colour on each side. The last two points straddle the
    // right edge at 200.
    place(NineSlice::create("quarters.png", {200, 100}, Insets{25, 25, 5, 5}));
    EXPECT_EQ(look({{18, 82}, {22, 82}, {18, 78}, {199, 0}, {201, 0}}), "RGBW.");
}

TEST_F(EngineDrawingTest, ProgressShowsItsShare) {
    using Kind = ProgressTimer::Kind;
    auto& timer = place(ProgressTimer::create("quarters.png"));
    // The round kinds start at the top: clockwise 75 passes green, white and blue and leaves out
    // red, while anticlockwise 25 shows just red. A share of 900 counts as full, and one that is
    // not a number shows nothing.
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
    // The action runs the share from 0 to 50 in one second, so after that second the picture must
    // match the first case.
    timer.runAction(act::progressFromTo(1, 0, 50));
    pass(1);
    EXPECT_EQ(lookAtQuarters(), "R.B.");
}

TEST_F(EngineDrawingTest, ClipsToNestedBoxesAndShapes) {
    auto& outer = place(ClippingNode::create({100, 80}));
    auto& inner = outer.add<ClippingNode>(Size(90, 200));
    inner.add<ColorLayer>(RED, Size(300, 300));
    // The fourth and fifth points test the outer box, 80 high: (10, 70) is inside it and (10, 85)
    // above it, although the inner box is 200 high. The third, (95, 20), is inside the outer box
    // but past the inner one's width of 90.
    const std::vector<Vec2> points{{3, 3}, {50, 50}, {95, 20}, {10, 70}, {10, 85}};
    EXPECT_EQ(look(points), "RR.R.");
    // The circle takes the place of the inner box instead of narrowing it: (95, 20) is about 40
    // from the centre and now shows, while (10, 70), about 58 away, is cut.
    inner.setCircle({60, 40}, 50);
    EXPECT_EQ(look(points), ".RR..");
    // An L-shaped outline with its notch above and right of (30, 30). The point (50, 50) falls in
    // the notch, so filling the outline's hull would fail here. (10, 85) is inside the L but still
    // cut by the outer box.
    inner.setPolygon({{0, 0}, {0, 100}, {30, 100}, {30, 30}, {100, 30}, {100, 0}});
    EXPECT_EQ(look(points), "R.RR.");
}

TEST_F(EngineDrawingTest, DrawsLinesAndDotsAndAddsLight) {
    auto& shapes = place(DrawNode::create());
    shapes.drawLine({0, 10}, {100, 10}, RED, 4);
    shapes.drawDot({50, 50}, 10, GREEN);
    EXPECT_EQ(look({{50, 10}, {50, 20}, {50, 50}, {58, 50}, {50, 62}}), "R.GG.");

    // The three lights add up to white where they overlap. The two ordinary layers after them show
    // the contrast: the later blue simply covers the red.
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
    // The shadow is pure green, so asking for little green keeps it out of the text, whatever mix
    // of red and blue the gradient has at that height.
    const auto isText = [](Color color) { return color.r + color.b > 200 && color.g < 60; };
    const auto head = std::ranges::find_if(column.rbegin(), column.rend(), isText);
    const auto foot = std::ranges::find_if(column, isText);
    ASSERT_NE(foot, column.end());
    const auto blueness = [](Color color) { return color.b - color.r; };
    // Both steps of 2 go inward from the text's edge, past its softened pixels: `foot` walks up
    // the column, and `head`, being a reverse iterator, walks down.
    EXPECT_GT(blueness(*(foot + 2)), blueness(*(head + 2)) + 150);
    EXPECT_GT((foot - 5)->g, 200) << "the shadow shows below the text";
}

TEST_F(EngineDrawingTest, ADigitStripWritesItsCellsAndLeavesGapsForTheRest) {
    Image strip(30, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 30; ++x) std::memcpy(strip.at(x, y), x < 10 ? &RED : x < 20 ? &GREEN : &BLUE, sizeof RED);
    }
    strip.savePng(scratchFolder() / "digits.png");
    // Cells count on from `first`, so '1' is the red cell, '2' the green and '3' the blue, and
    // "312" reads "BRG".
    auto& number = place(DigitLabel::create("312", {.picture = "digits.png", .cell = {10, 10}, .first = '1'}));
    EXPECT_EQ(look({{5, 5}, {15, 5}, {25, 5}}), "BRG");
    // The strip has no cell for "x", but it still takes a cell's width, so the last digit stays in
    // the third place.
    number.setString("3x1");
    EXPECT_EQ(look({{5, 5}, {15, 5}, {25, 5}}), "B.R");
}

TEST_F(EngineDrawingTest, ParticlesFlyOffOrCircleTheEmitter) {
    using Mode = ParticleConfig::Mode;
    // After half a second at a speed of 100, the free particle is about 50 to the right of the
    // emitter and, being 40 wide, covers roughly 330 to 370. The circling one keeps its distance
    // of 100 and appears at the left, around 200. Each mode must leave the other's place and the
    // emitter itself dark.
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
        // Asks just for something lit, because the point may fall near a seam of the four colours
        // and read as any letter or "?".
        EXPECT_NE(look({{lit, 300}}), ".") << static_cast<int>(mode);
        EXPECT_EQ(look({{dark, 300}, {300, 300}}), "..") << static_cast<int>(mode);
    }
}

TEST_F(EngineDrawingTest, TextHasItsColourInsideItsOutline) {
    const auto& label = place(Label::create("■", {.fontSize = 60, .color = RED, .outline = 3, .outlineColor = BLUE}));
    std::vector<Vec2> column;
    for (int y = 0; y < label.getHeight(); ++y) column.emplace_back(label.getWidth() / 2, y);
    // The column runs from foot to head through the middle of the glyph. The pattern must match
    // all of it, and allows at most one blended pixel at each border between ground, outline and
    // fill.
    EXPECT_THAT(look(column), testing::MatchesRegex(R"(\.+\??B+\??R+\??B+\??\.+)"));
}

TEST_F(EngineDrawingTest, BlursWhatIsBehindAndRendersANodeToATexture) {
    auto& half = place(ColorLayer::create(WHITE, {640, 720}));
    place(BlurredBackdrop::create({1280, 360}));
    // The backdrop covers the lower 360 of the screen. Beneath it the white edge at 640 is
    // smeared, so 638 reads as a blend while 600 and 700 are out of the blur's reach. At height
    // 500, above the backdrop, the same edge is still sharp.
    EXPECT_EQ(look({{600, 100}, {638, 100}, {700, 100}, {638, 500}}), "W?.W");

    half.setContentSize(40, 40);
    half.setFill(RED.withAlpha(0));
    half.add<ColorLayer>(GREEN, Size(20, 20));
    // The copy must be made before the root is emptied, since the root owns `half`. Its fill has
    // no opacity, so laid over blue the copy must show only the green child at the lower left:
    // "BBGB".
    const auto copy = stage.renderToTexture(half);
    root.removeAllChildren();
    place(ColorLayer::create(BLUE, {40, 40}));
    place(Sprite::create(SpriteFrame::whole(copy)));
    EXPECT_EQ(lookAtQuarters(), "BBGB");
}

TEST(EngineBlur, EachPixelIsTheMeanOfThoseWithinReachAcrossThenDownThatLieInThePicture) {
    Image picture(37, 23);
    // A fixed seed gives the same picture on each run, so a failure can be repeated.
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
                    // Pixels outside the picture are left out of both sum and count. With a reach
                    // of 2, the first pixel of a row is the mean of 3 pixels, not 5.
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
        // Each pass rounds down to whole bytes before the next one starts, so the passes must run
        // across and then down to match byte for byte. A reach of 40 exceeds both 37 and 23, so
        // each window spans a whole row or column.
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
            // An opacity of 153 out of 255 is 0.6, so white keeps 0.4 of its light: 255 × 0.4 =
            // 102.
            EXPECT_NEAR(shot.colorAt(x, y).r, 102, 2) << size.width << " at " << x << "," << y;
        }
        // Without this the second veil would lie over the first and dim the white twice, to about
        // 41.
        veil.removeFromParent();
        pass(0.1f);
    }
}

TEST_F(EngineDrawingTest, TheVisibleWidthFollowsTheWindowWithinLimits) {
    stage.visibleRectChanged.connect(root, note("changed"));
    // The visible height stays 720 and the width follows the window's shape: 2560 × 1440 gives
    // 1280. A window of 4000 × 720 would give 4000 and is held to 1680; one of 480 × 720 would
    // give 480 and is raised to 960.
    for (const auto& [width, height, visible] : {std::tuple{2560, 1440, 1280}, {4000, 720, 1680}, {480, 720, 960}}) {
        stage.setPixelSize(width, height);
        EXPECT_EQ(stage.getVisibleRect(), Rect(0, 0, visible, 720));
    }
    // Three sizes but two notes: the first leaves the visible rectangle as it was, and so sends no
    // signal.
    EXPECT_EQ(log, "changed changed");
    place(ColorLayer::create(RED, {5000, 5000}));
    // The window is still 480 × 720, so 960 units across are drawn at half size and fill 360 of
    // its 720 rows. That leaves bars of 180 below and above, which even a layer of 5000 × 5000
    // must not paint.
    EXPECT_EQ(look({{240, 175}, {240, 185}, {240, 535}, {240, 545}}), ".RR.");
}

TEST_F(EngineDrawingTest, ABurstOfParticlesEndsAndRemovesItself) {
    // A handle rather than a reference, because the node removes itself while the test still asks
    // about it.
    const Handle<ParticleSystem> burst = place(ParticleSystem::create({.picture = "quarters.png",
                                                                       .maxParticles = 20,
                                                                       .duration = 0.4f,
                                                                       .removeWhenFinished = true,
                                                                       .speed = {100, 50}}),
                                               {300, 300});
    pass(0.5f);
    // Emission stopped at 0.4 seconds, but the particles already out live on, one quad each. The
    // node may leave only once they are gone.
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
        // The dim spans -60 to 1340 across and -90 to 810 up, so it covers the whole stage with
        // room to spare.
        panel.addChild(ColorLayer::create(BLACK.withAlpha(120), {1400, 900})).setPosition({-60, -90});
        panel.addChild(NineSlice::create("quarters.png", size)).setPosition(corner);
        panel.addChild(Label::create("面板", {.fontSize = 26})).setPosition(corner + Vec2(40, 20));
        return panel;
    };
    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}}) {
        // The round for the first size left the walker elsewhere, and the steps below place it
        // relative to this start.
        walker.setPosition({100, 100});
        KeptScreen screen(width, height);
        // This first frame gives the screen a picture to keep; without it the first step would
        // have nothing to lay its panel over.
        screen.renderer.draw(root);
        Node* lower = nullptr;
        Node* upper = nullptr;
        // `under`: the frame is the one on screen with a dim and a panel laid over it, and draws again only so much
        // of the screen under them (0: it is not): a little, with the top drawn whole over it, or more, with the top
        // drawn round it.
        constexpr double LITTLE = 0.05, MORE = 0.3;
        // The steps depend on their order: `lower` and `upper` are set by the steps that open a
        // panel and are used until the one that closes it. A step that uses them must stay between
        // those two. The last step leaves no panel open, so the next size starts with the same
        // nodes.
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
                 // The patch's old and new places together span 368 × 240, close to a tenth of the
                 // stage's 1280 × 720, which puts this step between LITTLE and MORE.
                 patch.setPosition(patch.getPosition() + Vec2(8, 0));
             }},
            {"the patch again", 0, [&] { patch.setPosition(patch.getPosition() + Vec2(8, 0)); }},
            {"it closed again", 0, [&] { lower->removeFromParent(); }},
        };
        int frame = 0;
        for (const auto& [name, under, change] : frames) {
            change();
            // The count changes in every step, so even a step that just opens a panel has
            // something to draw again beneath it.
            count.setString(std::to_string(++frame));
            // Two frames: the change, and the walker a pixel up under it.
            for (int again = 0; again < 2; ++again) {
                stage.tick(0.05f);
                ASSERT_TRUE(screen.renderer.draw(root)) << name;
                // The frame's record holds what it drew: the top over the picture kept, besides the regions drawn
                // again, covers the whole screen, and a frame without a top added draws no top.
                const Renderer::Drawn& drawn = Renderer::lastDrawn();
                if (again == 0 && under > 0) {
                    // The shares may add up to more than 1 where a region drawn again lies under
                    // the top; the small allowance is for rounding.
                    EXPECT_GE(drawn.topShare + drawn.share, 1 - 1e-9) << width << " " << name;
                } else {
                    EXPECT_EQ(drawn.topShare, 0) << width << " " << name << " " << again;
                }
                if (again == 0 && under > 0) {
                    EXPECT_LT(screen.renderer.getDrawnShare(), under) << width << " " << name;
                    if (under == MORE) EXPECT_GT(screen.renderer.getDrawnShare(), LITTLE) << width << " " << name;
                    ASSERT_EQ(screen.canvas->readPixels().bytes, drawnAfresh(root, width, height).bytes) << name;
                }
                // This draws again and so replaces the record of the last frame, which is why the
                // shares are read before it.
                ASSERT_TRUE(screen.wasAsIfWhole(root)) << width << " " << name << " " << again;
                // Gives the second round its change. After that round the move waits for the next
                // step's first frame, unless that step places the walker itself.
                walker.setPosition(walker.getPosition() + Vec2(0, 1));
            }
        }
    }
}
