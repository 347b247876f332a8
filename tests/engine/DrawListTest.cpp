// The draw list: which batch a quad joins, runs added in one step, and the frames that are drawn in parts, in bands
// or not at all.
#include "engine/DrawingFixture.h"
#include "engine/render/DrawListLayout.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "support/Heap.h"
#include "support/Waiting.h"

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

namespace {

/// A rectangle of one colour, a plain fill or one among texts.
class Fill : public Node {
public:
    Fill(Size size, Color color, bool amongText) : Node(size), color_(color), amongText_(amongText) {}

protected:
    void draw(Painter& painter) override {
        const Rect box({0, 0}, getContentSize());
        amongText_ ? painter.fillRectAmongText(box, color_) : painter.fillRect(box, color_);
    }

private:
    Color color_;
    bool amongText_;
};

}  // namespace

TEST_F(EngineDrawingTest, AFillAmongTextsJoinsTheirCallAndDrawsAsAPlainFill) {
    // Fills and texts over each other in turn, as a crowd's heads lie: the bars of one over the name of another.
    const auto drawLayers = [this](bool amongText) {
        root.removeAllChildren();
        place(Node::make<Fill>(Size(120, 30), Color{200, 40, 40, 255}, amongText), {100, 100});
        place(Label::create("名字", {.fontSize = 24, .color = GREEN, .outline = 1}), {110, 105});
        place(Node::make<Fill>(Size(70, 12), Color{20, 20, 20, 210}, amongText), {120, 110});
        place(Label::create("侠客", {.fontSize = 24, .color = BLUE}), {125, 100});
        return std::pair(stage.collect().drawCalls, stage.screenshot());
    };
    const auto [plainCalls, plain] = drawLayers(false);
    const auto [calls, amongTexts] = drawLayers(true);
    EXPECT_EQ(plainCalls, 4);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(amongTexts.bytes == plain.bytes);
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
    // Filled three times: the second fill leaves a batch of 200 quads with room for 1,024; the third gives that room
    // back, and a batch that kept room for 256 puts 600 quads into the list, outgrows its room and takes that one, its
    // first 256 quads moved over, before one quad of a picture new to the list. The list draws what a list filled once
    // with the third fill draws.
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
    fill(refilled, {{SMALL, 200}, {MANY, 200}});
    fill(refilled, {{SMALL, 600}, {MANY, 200}, {ONE, 1}});
    fill(once, {{SMALL, 600}, {MANY, 200}, {ONE, 1}});
    EXPECT_EQ(refilled.getQuadCount(), 801);
    EXPECT_TRUE(refilled.looksLike(once));
    const auto canvas = Canvas::createOffscreen(160, 64);
    EXPECT_EQ(refilled.rasterise(*canvas, WHITE).bytes, once.rasterise(*canvas, WHITE).bytes);
}

TEST_F(EngineDrawingTest, ABatchThatFallsAPlaceEarlierOrLaterTakesItsRoomAlongAndLeavesNoneBehind) {
    // As a chat's lines scroll by, the pictures of the lines that come and go lie before the batch of their text,
    // which falls a place earlier or later from frame to frame: here one to ten pictures of their own before 200 quads
    // of one text. Each place that the text's batch came to kept room for it: 180 KB more over the eight after the
    // first two.
    const auto quadOf = [](int i) {
        const float x = static_cast<float>(i % 40) * 4, y = static_cast<float>(i / 40 % 16) * 4;
        const Color color{static_cast<uint8_t>(i), static_cast<uint8_t>(i / 3), 90, 255};
        const auto corner = [&](float cx, float cy) { return Vertex{cx, cy, color, 0, 0}; };
        return Quad{corner(x, y), corner(x + 3, y), corner(x + 3, y + 3), corner(x, y + 3)};
    };
    constexpr PixelRect CLIP{0, 0, 160, 64};
    constexpr uint64_t TEXT = 1, PICTURES = 10;
    constexpr int TEXT_QUADS = 200;
    const auto fill = [&](DrawList& list, int pictures) {
        list.reset(CLIP.width, CLIP.height);
        for (int i = 0; i < pictures; ++i) list.add(quadOf(600 + 3 * i), {.textureId = PICTURES + i, .clip = CLIP});
        for (int i = 0; i < TEXT_QUADS; ++i) list.add(quadOf(i), {.textureId = TEXT, .clip = CLIP});
        list.filled();
    };
    DrawList list;
    fill(list, 1);
    fill(list, 10);
    // Less than the room of the text's batch itself.
    EXPECT_TRUE(staysWithin(TEXT_QUADS * (sizeof(Quad) + sizeof(uint64_t)), [&] {
        for (int pictures = 1; pictures <= 10; ++pictures) fill(list, pictures);
        for (int pictures = 10; pictures >= 1; --pictures) fill(list, pictures);
    }));
    // Its quads all came along.
    DrawList once;
    fill(once, 1);
    EXPECT_EQ(list.getBatchCount(), 2);
    EXPECT_EQ(list.getQuadCount(), TEXT_QUADS + 1);
    EXPECT_TRUE(list.looksLike(once));
}

TEST_F(EngineDrawingTest, FindingWhatChangedKeepsRoomForTheQuadsOfAFrameNotForEachRegion) {
    // Twelve places along a strip, each of which changes from frame to frame (a small quad that changes colour), and
    // a stack of 2,000 quads that lies in one of them, another in each frame, as a crowd's heads move among the
    // regions drawn again. The room that the search keeps for the quads that cross a region grew, place by place, to
    // the stack's in every place: 1.5 MB, where a frame's crossing quads take a fifth of that.
    constexpr int PLACES = 12, STACK = 2000, SIDE = 64;
    constexpr PixelRect CLIP{0, 0, PLACES * 2 * SIDE, SIDE};
    const auto quadAt = [](int x, int y, uint8_t shade) {
        const auto corner = [&](int cx, int cy) {
            return Vertex{static_cast<float>(cx), static_cast<float>(cy), {shade, 40, 90, 255}, 0, 0};
        };
        return Quad{corner(x, y), corner(x + 8, y), corner(x + 8, y + 8), corner(x, y + 8)};
    };
    const auto fill = [&](DrawList& list, int frame) {
        list.reset(CLIP.width, CLIP.height);
        for (int place = 0; place < PLACES; ++place) {
            const int x = place * 2 * SIDE;
            list.add(quadAt(x + 20, 24, static_cast<uint8_t>(frame + place)), {.textureId = 1, .clip = CLIP});
            if (place != frame % PLACES) continue;
            for (int i = 0; i < STACK; ++i) list.add(quadAt(x + 20 + i % 4, 24, 7), {.textureId = 2, .clip = CLIP});
        }
        list.filled();
    };
    std::array<DrawList, 2> lists;
    int frame = 0;
    const auto next = [&] {
        DrawList &now = lists[frame % 2], &before = lists[(frame + 1) % 2];
        fill(now, frame++);
        return now.changedRegions(before);
    };
    fill(lists[0], frame++);
    const auto regions = next();
    ASSERT_TRUE(regions);
    EXPECT_EQ(regions->size(), size_t{PLACES}) << "each place a region of its own";
    // The frames after it search in the room of the first: less than the stack's crossing quads take is added.
    EXPECT_TRUE(staysWithin(STACK * 32, [&] {
        for (int i = 0; i < 2 * PLACES; ++i) next();
    }));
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
