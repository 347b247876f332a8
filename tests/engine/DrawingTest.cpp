#include <thread>

#include "engine/BlurredBackdrop.h"
#include "engine/ClippingNode.h"
#include "engine/EngineFixture.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Shapes.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/TexturePage.h"
#include "engine/render/Renderer.h"

namespace {

constexpr Color RED{255, 0, 0}, GREEN{0, 255, 0}, BLUE{0, 0, 255}, WHITE{255, 255, 255}, BLACK{0, 0, 0};

std::string atlasText(std::string_view frames) {
    return fmt::format(
        "<plist><dict><key>frames</key><dict>{}</dict><key>metadata</key>"
        "<dict><key>textureFileName</key><string>quarters.pvr.ccz</string></dict></dict></plist>",
        frames);
}

std::string frameText(std::string_view name, std::string_view rect, std::string_view more = "") {
    return fmt::format("<key>{}</key><dict><key>frame</key><string>{}</string>{}</dict>", name, rect, more);
}

class EngineDrawingTest : public EngineFixture {
protected:
    /// "quarters.png" is 40 × 40: red and green above, blue and white below.
    EngineDrawingTest() {
        Image image(40, 40);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const Color color = y < 20 ? (x < 20 ? RED : GREEN) : (x < 20 ? BLUE : WHITE);
                std::memcpy(image.at(x, y), &color, sizeof color);
            }
        }
        image.savePng(scratchFolder() / "quarters.png");
    }

    template <class T>
    T& place(std::unique_ptr<T> node, Vec2 corner = {}) {
        node->setAnchorPoint(anchor::BOTTOM_LEFT);
        node->setPosition(corner);
        return root.addChild(std::move(node));
    }

    /// The initials of the colours at some points of the screen: Red, Green, Blue, White, "." for black, else "?".
    std::string look(const std::vector<Vec2>& points) {
        const Image screen = stage.screenshot();
        std::string seen;
        for (const Vec2 point : points) {
            const Color color =
                screen.colorAt(static_cast<int>(point.x), screen.height - 1 - static_cast<int>(point.y));
            const auto is = [&](Color other) {
                return std::abs(color.r - other.r) + std::abs(color.g - other.g) + std::abs(color.b - other.b) < 16;
            };
            seen += is(RED) ? 'R' : is(GREEN) ? 'G' : is(BLUE) ? 'B' : is(WHITE) ? 'W' : is(BLACK) ? '.' : '?';
        }
        return seen;
    }
    std::string lookAtQuarters() { return look({{10, 30}, {30, 30}, {10, 10}, {30, 10}}); }

    /// A still backdrop of tiles and a stretched frame under a figure that walks, one that fades, one that turns, a
    /// list that scrolls in its box, a count that changes and a panel that slides in; answers with the count.
    Label& placeBusyScene() {
        for (int x = 0; x < 1280; x += 40) {
            for (int y = 0; y < 720; y += 40) place(Sprite::create("quarters.png"), {x, y});
        }
        place(NineSlice::create("quarters.png", {300, 200}), {40, 40});
        auto& walker = place(Sprite::create("quarters.png"), {100, 100});
        walker.runAction(
            act::repeatForever(act::sequence(act::moveBy(1, {333.3f, 17.7f}), act::moveBy(1, {-333.3f, -17.7f}))));
        place(Sprite::create("quarters.png"), {700, 300})
            .runAction(act::repeatForever(act::sequence(act::fadeTo(0.7f, 40), act::fadeIn(0.7f))));
        place(Sprite::create("quarters.png"), {900, 500}).runAction(act::repeatForever(act::rotateBy(1, 90)));
        auto& box = place(ClippingNode::create({120, 90}), {400, 500});
        auto& list = box.add<Node>();
        for (int row = 0; row < 6; ++row) list.add<Sprite>("quarters.png").setPosition({60, 20.5f + row * 41});
        list.runAction(act::repeatForever(act::sequence(act::moveBy(1.3f, {0, 130}), act::moveBy(1.3f, {0, -130}))));
        auto& count = place(Label::create("0", {.fontSize = 30, .outline = 2}), {1100, 60});
        auto& panel = place(ColorLayer::create(BLUE.withAlpha(160), {300, 200}), {1280, 200});
        panel.runAction(act::sequence(act::delay(1), act::eased(Ease::BackOut, act::moveBy(0.8f, {-500, 0}))));
        return count;
    }

    TextureCache& textures = TextureCache::getInstance();
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
};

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

TEST_F(EngineDrawingTest, UndoesAnAtlasPackersTurningAndTrimming) {
    files::write(scratchFolder() / "a.plist",
                 atlasText(frameText("a/turned.png", "{{0,0},{40,20}}",
                                     "<key>rotated</key><true/><key>offset</key><string>{0,10}</string>"
                                     "<key>sourceSize</key><string>{40,40}</string>")));
    ASSERT_TRUE(frames.addSpriteFrames("a.plist"));
    EXPECT_EQ(place(Sprite::create("#a/turned.png")).getContentSize(), Size(40, 40));
    EXPECT_EQ(lookAtQuarters(), "RB..");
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
        Renderer renderer;
        const auto screen = Canvas::createOffscreen(width, height);
        renderer.setScreen(*screen);
        renderer.resize(width, height);
        double drawnShare = 0;
        for (int frame = 0; frame < 40; ++frame) {
            stage.tick(0.07f);
            count.setString(std::to_string(frame % 10));
            renderer.draw(root);
            drawnShare += renderer.getDrawnShare();
            const Image inParts = screen->readPixels();
            renderer.invalidate();
            renderer.draw(root);
            ASSERT_EQ(inParts.bytes, screen->readPixels().bytes) << width << " frame " << frame;
        }
        // Scaled pictures are cut where a region ends like any other, so a frame draws little more than what moved.
        EXPECT_LT(drawnShare / 40, 0.5) << width;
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

TEST_F(EngineDrawingTest, CountsTheHoldersOfAtlasesAndTextures) {
    files::write(scratchFolder() / "a.plist", atlasText(frameText("a/one.png", "{{0,0},{20,20}}")));
    frames.addSpriteFrames("a.plist");
    frames.addSpriteFrames("a.plist");
    frames.removeSpriteFrames("a.plist");
    auto sprite = Sprite::create("#a/one.png");
    frames.removeSpriteFrames("a.plist");
    EXPECT_FALSE(frames.hasPicture("#a/one.png"));
    textures.removeUnusedTextures();
    EXPECT_EQ(textures.getReferenceCount("quarters.pvr.ccz"), 2);
    EXPECT_DOUBLE_EQ(textures.getCachedTextureSize(), 40 * 40 * 4 / 1048576.0);
    sprite.reset();
    textures.removeUnusedTextures();
    EXPECT_EQ(textures.getTextureCount(), 0);
}

TEST_F(EngineDrawingTest, AnAtlasLoadedAgainSoonAfterItsReleaseKeepsItsTexture) {
    files::write(scratchFolder() / "a.plist", atlasText(frameText("a/one.png", "{{0,0},{20,20}}")));
    frames.addSpriteFrames("a.plist");
    place(Sprite::create("#a/one.png"));
    EXPECT_EQ(lookAtQuarters(), "..R.");
    const uint64_t drawn = frames.getPicture("#a/one.png").texture->getId();
    root.removeAllChildren();
    stage.tick(0);
    frames.removeSpriteFramesAndTexture("a.plist");
    EXPECT_EQ(textures.getTextureForKey("quarters.png"), nullptr);

    frames.addSpriteFrames("a.plist");
    EXPECT_EQ(frames.getPicture("#a/one.png").texture->getId(), drawn) << "neither decoded nor uploaded again";
    frames.removeSpriteFramesAndTexture("a.plist");
    // What is kept goes with the other unused textures, as when memory runs short.
    textures.removeUnusedTextures();
    frames.addSpriteFrames("a.plist");
    EXPECT_NE(frames.getPicture("#a/one.png").texture->getId(), drawn);
}

TEST_F(EngineDrawingTest, DecodingInTheBackgroundAFrameLeavesOutALargePictureUntilItsThreadHasDecodedIt) {
    Image large(200, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) std::memcpy(large.at(x, y), &GREEN, sizeof GREEN);
    }
    large.savePng(scratchFolder() / "large.png");
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    place(Sprite::create("large.png"));
    place(Sprite::create("quarters.png"), {300, 0});
    stage.tick(0);
    stage.draw();
    EXPECT_EQ(stage.getPicturesLeftOut(), 1) << "the small one goes with its page";
    for (int frame = 0; frame < 500 && stage.getPicturesLeftOut() > 0; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stage.tick(0);
        stage.draw();
    }
    EXPECT_EQ(stage.getPicturesLeftOut(), 0);
    EXPECT_EQ(look({{100, 100}, {310, 30}, {250, 100}}), "GR.");
}

TEST_F(EngineDrawingTest, APictureShownInOneKindIsDecodedAgainInTheBackgroundToBeShownInTheOther) {
    Image large(200, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) std::memcpy(large.at(x, y), &GREEN, sizeof GREEN);
    }
    for (const char* file : {"greyFirst.png", "plainFirst.png"}) large.savePng(scratchFolder() / file);
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    // As for a graphics driver: the pictures come from their threads as they were decoded, not converted.
    Texture::convertAheadFor(nullptr);
    const auto framesUntilAllShown = [&] {
        stage.tick(0);
        stage.draw();
        for (int frame = 0; frame < 500 && stage.getPicturesLeftOut() > 0; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            stage.tick(0);
            stage.draw();
        }
        return stage.getPicturesLeftOut() == 0;
    };
    // Only the first copy is kept of it: the second, as an icon that opens or one that locks, needs its pixels again.
    for (const bool greyFirst : {true, false}) {
        SCOPED_TRACE(greyFirst ? "grey, then plain" : "plain, then grey");
        const char* file = greyFirst ? "greyFirst.png" : "plainFirst.png";
        root.removeAllChildren();
        place(Sprite::create(file)).setGrey(greyFirst);
        ASSERT_TRUE(framesUntilAllShown());
        place(Sprite::create(file), {300, 0}).setGrey(!greyFirst);
        EXPECT_TRUE(framesUntilAllShown()) << "left out of every frame, its first copy taken for its picture";
        EXPECT_EQ(look({{100, 100}, {400, 100}}), greyFirst ? "?G" : "G?");
    }
}

TEST_F(EngineDrawingTest, LoadsInTheBackgroundForOwnersThatStillLive) {
    for (const bool windowed : {false, true}) {
        if (windowed) stage.openWindow("test");
        textures.removeTextureForKey("quarters.png");
        Owner gone;
        textures.addImageAsync("quarters.png", gone, note("gone"));
        gone.endLife();
        textures.addImageAsync("none.png", root, [](const TexturePtr& texture) { EXPECT_FALSE(texture); });
        textures.addImageAsync("quarters.pvr.ccz", root, [&](TexturePtr texture) {
            place(Sprite::create(SpriteFrame::whole(std::move(texture))));
        });
        for (int waited = 0; root.getChildrenCount() == 0 && waited < 5000; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stage.tick(0);
        }
        EXPECT_EQ(lookAtQuarters(), "RGBW");
        EXPECT_EQ(log, "");
        root.removeAllChildren();
    }
}

TEST_F(EngineDrawingTest, ADamagedPictureLoadedInTheBackgroundIsNamedOnce) {
    stage.openWindow("test");
    files::write(scratchFolder() / "cut.png", files::read(scratchFolder() / "quarters.png")->substr(0, 50));
    ExpectedFailures failures;
    bool answered = false;
    textures.addImageAsync("cut.png", root, [&](const TexturePtr& texture) {
        EXPECT_FALSE(texture);
        answered = true;
    });
    for (int waited = 0; !answered && waited < 5000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stage.tick(0);
    }
    EXPECT_TRUE(answered);
    EXPECT_EQ(failures.collected.size(), 1u);
    EXPECT_TRUE(failures.mention("cut.png"));
}

TEST_F(EngineDrawingTest, DamagedFilesAreNamedAndDrawNothing) {
    const std::string png = *files::read(scratchFolder() / "quarters.png");
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<key>k</key><dict>";
    for (int i = 0; i < 100000; ++i) deep += "</dict>";
    const std::pair<std::string, std::string> cases[] = {
        {"empty.png", ""},
        {"cut.png", png.substr(0, 50)},
        {"huge.png", png.substr(0, 16) + "\x7F\x7F\x7F\x7F" + png.substr(20)},
        {"cut.jpg", "\xFF\xD8\xFF\xE0"},
        {"cut.plist", "<plist><dict><key>frames"},
        {"deep.plist", atlasText(deep)},
        {"words.plist", atlasText(frameText("a", "{{0,0},{x,nan}}"))},
        {"outside.plist", atlasText(frameText("a", "{{30,0},{20,20}}"))},
    };
    for (const auto& [name, content] : cases) {
        ExpectedFailures failures;
        files::write(scratchFolder() / name, content);
        if (name.ends_with(".plist")) {
            EXPECT_FALSE(frames.addSpriteFrames(name));
        } else {
            place(Sprite::create(name));
            EXPECT_EQ(lookAtQuarters(), "....");
        }
        EXPECT_EQ(failures.collected.size(), 1u) << name;
        EXPECT_TRUE(failures.mention(name)) << name;
    }
    ExpectedFailures failures;
    place(NineSlice::create("#no/frame.png", {40, 40}));
    place(ParticleSystem::create("cut.plist"));
    pass(0.2f);
    EXPECT_EQ(lookAtQuarters(), "....");
    EXPECT_TRUE(failures.mention("#no/frame.png") && failures.mention("cut.plist"));
}

TEST_F(EngineDrawingTest, APictureLargerThanACopyingStripArrivesWhole) {
    Image image(600, 300);
    for (int y = 0; y < image.height; ++y) {
        const Color color = y < 100 ? RED : y < 200 ? GREEN : BLUE;
        for (int x = 0; x < image.width; ++x) std::memcpy(image.at(x, y), &color, sizeof color);
    }
    image.savePng(scratchFolder() / "bands.png");
    place(Sprite::create("bands.png"));
    EXPECT_EQ(look({{5, 295}, {595, 205}, {300, 150}, {5, 95}, {595, 5}}), "RRGBB");
}

TEST_F(EngineDrawingTest, NewPicturesOfOneFrameAreDecodedTogetherAndEachDamagedOneIsNamedOnce) {
    const std::string png = *files::read(scratchFolder() / "quarters.png");
    files::write(scratchFolder() / "paged.png", png);
    files::write(scratchFolder() / "cut.png", png.substr(0, 50));
    files::write(scratchFolder() / "empty.png", "");
    auto paged = std::make_shared<Texture>((scratchFolder() / "paged.png").string(), 40, 40);
    paged->allowSharing(PagePool::Pictures);

    ExpectedFailures failures;
    place(Sprite::create("quarters.png"));
    place(Sprite::create(SpriteFrame::whole(paged)), {40, 0});
    place(Sprite::create("cut.png"), {0, 40});
    place(Sprite::create("empty.png"), {40, 40});
    EXPECT_EQ(look({{10, 30}, {30, 10}, {50, 30}, {70, 10}, {10, 70}, {50, 70}}), "RWRW..");
    EXPECT_EQ(look({{10, 30}, {70, 10}}), "RW");
    EXPECT_EQ(failures.collected.size(), 2u);
    EXPECT_TRUE(failures.mention("cut.png") && failures.mention("empty.png"));
}

}  // namespace

TEST_F(EngineDrawingTest, TexturesOnOnePageAreOneCallAndAFreedSlotShowsItsNewOwner) {
    Image(40, 40).savePng(scratchFolder() / "clear.png");
    const auto shared = [&](const char* file) {
        auto texture = std::make_shared<Texture>((scratchFolder() / file).string(), 40, 40);
        texture->allowSharing(PagePool::Figures);
        return Sprite::create(SpriteFrame::whole(texture));
    };
    place(shared("quarters.png"), {0, 680});
    auto& veil = place(shared("clear.png"), {20, 680});
    EXPECT_EQ(stage.collect().drawCalls, 1);
    EXPECT_EQ(stage.screenshot().colorAt(30, 10), GREEN);

    veil.removeFromParent();
    pass(0.1f);
    place(shared("quarters.png"), {20, 680});
    EXPECT_EQ(stage.screenshot().colorAt(30, 10), RED);
}

TEST_F(EngineDrawingTest, AnEffectJoinsAFiguresPageButOpensNone) {
    const auto sharing = [&](PagePool pool) {
        auto texture = std::make_shared<Texture>((scratchFolder() / "quarters.png").string(), 40, 40);
        texture->allowSharing(pool);
        return texture;
    };
    EXPECT_EQ(sharing(PagePool::Effects)->getPage(), nullptr);
    const auto figure = sharing(PagePool::Figures), effect = sharing(PagePool::Effects);
    ASSERT_NE(figure->getPage(), nullptr);
    EXPECT_EQ(effect->getPage(), figure->getPage());
}

TEST_F(EngineDrawingTest, OfASheetOnlyItsFramesGoOnAPageAndAnyOtherPartIsDrawnFromTheSheet) {
    auto sheet = std::make_shared<Texture>((scratchFolder() / "quarters.png").string(), 40, 40);
    sheet->allowSharing(PagePool::Figures, {{20, 0, 20, 20}, {0, 20, 20, 20}});
    const auto part = [&](float x, float y) {
        return Sprite::create(SpriteFrame{.texture = sheet, .rect = {x, y, 20, 20}, .size = {20, 20}});
    };
    place(part(20, 0), {0, 700});
    place(part(0, 20), {40, 700});
    place(part(0, 0), {80, 700});
    EXPECT_EQ(stage.collect().drawCalls, 2);
    const Image shot = stage.screenshot();
    EXPECT_EQ(shot.colorAt(10, 10), GREEN);
    EXPECT_EQ(shot.colorAt(50, 10), BLUE);
    EXPECT_EQ(shot.colorAt(90, 10), RED);
}

TEST_F(EngineDrawingTest, APageGrowsAsItFillsAndKeepsWhatItHeld) {
    Image bands(600, 300);
    for (int y = 0; y < bands.height; ++y) {
        const Color color = y < 100 ? RED : y < 200 ? GREEN : BLUE;
        for (int x = 0; x < bands.width; ++x) std::memcpy(bands.at(x, y), &color, sizeof color);
    }
    bands.savePng(scratchFolder() / "bands.png");
    const auto shared = [&] {
        auto texture = std::make_shared<Texture>((scratchFolder() / "bands.png").string(), 600, 300);
        texture->allowSharing(PagePool::Pictures);
        return texture;
    };
    const auto first = shared(), second = shared();
    place(Sprite::create(SpriteFrame::whole(first)));
    EXPECT_EQ(look({{5, 295}, {300, 150}, {595, 5}}), "RGB");
    const float before = first->getPage()->getSize().height;
    EXPECT_LT(before, 1024);

    // The second does not fit beside the first, so the page grows above it in the frame that shows it.
    place(Sprite::create(SpriteFrame::whole(second)), {640, 0});
    EXPECT_EQ(look({{5, 295}, {300, 150}, {595, 5}, {645, 295}, {940, 150}, {1235, 5}}), "RGBRGB");
    ASSERT_EQ(second->getPage(), first->getPage());
    EXPECT_GT(first->getPage()->getSize().height, before);
    EXPECT_EQ(stage.collect().drawCalls, 1);
}
