// Pictures, labels and trees that keep the quads they painted: painted anew when what they show changes, and added in
// one step where they lie in the drawing order.
#include "engine/DrawingFixture.h"
#include "engine/ProgressTimer.h"
#include "engine/render/DrawListLayout.h"
#include "engine/render/Renderer.h"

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
