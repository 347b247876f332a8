// A picture shown plain and grey: both copies from one decoding, and the grey one decoded ahead.

#include "engine/DecodingAhead.h"
#include "engine/DrawingFixture.h"
#include "engine/GreyParts.h"
#include "engine/TexturePage.h"
#include "engine/TexturePictures.h"

TEST_F(EngineDrawingTest, APictureShownInOneKindIsDecodedAgainInTheBackgroundToBeShownInTheOther) {
    prepareLargePicture(stage);
    const auto framesUntilAllShown = [&] {
        stage.tick(0);
        stage.draw();
        return drawUntilAllShown(stage);
    };
    const auto software = Canvas::createOffscreen();
    // Only the copy of the kind first shown is kept: the other, as an icon that opens or a button that turns grey,
    // needs the pixels again. On a graphics driver they come from their threads as they were decoded; for the
    // window's canvas in software, converted where they can be.
    for (const Canvas* canvas : {static_cast<Canvas*>(nullptr), software.get()}) {
        for (const bool greyFirst : {true, false}) {
            SCOPED_TRACE(
                fmt::format("{}, grey {}", canvas ? "in software" : "graphics driver", greyFirst ? "first" : "after"));
            Texture::convertAheadFor(canvas);
            const std::string file = fmt::format("large{}{}.png", canvas != nullptr, greyFirst);
            std::filesystem::copy_file(scratchFolder() / "large.png", scratchFolder() / file);
            place(Sprite::create(file)).setGrey(greyFirst);
            ASSERT_TRUE(framesUntilAllShown());
            place(Sprite::create(file), {300, 0}).setGrey(!greyFirst);
            const char* const seen = greyFirst ? "?G" : "G?";
            stage.tick(0);
            stage.draw();
            if (stage.getPicturesLeftOut() > 0) {
                EXPECT_EQ(look({{100, 100}}), std::string(1, seen[0])) << "the copy that is there is drawn meanwhile";
            }
            EXPECT_TRUE(drawUntilAllShown(stage)) << "left out of every frame";
            EXPECT_EQ(look({{100, 100}, {400, 100}}), seen) << "one copy taken for the other";
            root.removeAllChildren();
        }
    }
}

TEST_F(EngineDrawingTest, APanelThatShowsAPicturePlainAndGreyWaitsForOneDecodingThatMakesBothCopies) {
    prepareLargePicture(stage);
    const auto software = Canvas::createOffscreen();
    // The file goes once its thread has decoded it: the frame that shows the panel must not decode it again for
    // the other kind, as a damaged file would then say.
    for (const Canvas* canvas : {static_cast<Canvas*>(nullptr), software.get()}) {
        SCOPED_TRACE(canvas ? "in software" : "graphics driver");
        Texture::convertAheadFor(canvas);
        const std::string file = fmt::format("large{}.png", canvas != nullptr);
        std::filesystem::copy_file(scratchFolder() / "large.png", scratchFolder() / file);
        auto panel = Node::create({600, 300});
        panel->setAnchorPoint(anchor::BOTTOM_LEFT);
        panel->addChild(Sprite::create(file)).setPosition({100, 100});
        Sprite& grey = panel->addChild(Sprite::create(file));
        grey.setPosition({400, 100});
        grey.setGrey(true);
        const std::vector<Texture*> undecoded = stage.findUndecoded(*panel);
        ASSERT_EQ(undecoded.size(), 1u);
        undecoded[0]->decodeInBackground(true);
        ASSERT_TRUE(decodeAheadUntil(stage, [&] { return !undecoded[0]->isDecodingInBackground(); }));
        std::filesystem::remove(scratchFolder() / file);
        root.addChild(std::move(panel));
        EXPECT_EQ(lookAtNextFrame({{100, 100}, {400, 100}}), "G?");
        root.removeAllChildren();
        textures.removeUnusedTextures();
    }
}

TEST_F(EngineDrawingTest, TheGreyCopyOfAPictureInUseIsDecodedAheadWithinTheRoomThatThePicturesInUseLeave) {
    prepareLargePicture(stage);
    saveBands();
    saveCrowd();
    place(Sprite::create("large.png"));
    stage.tick(0);
    stage.draw();
    ASSERT_TRUE(drawUntilAllShown(stage));
    const TexturePtr large = textures.getTextureForKey("large.png");
    const size_t inUse = textures.getHeldBytes();
    textures.startWanting();
    const std::vector<PixelRect> regions{{10, 10, 50, 20}, {100, 150, 30, 30}};
    ASSERT_TRUE(textures.wantGrey("large.png", regions));
    const size_t partsBytes = large->getGreyParts()->getByteCount();
    EXPECT_LT(partsBytes, large->getByteCount() / 4);
    EXPECT_EQ(textures.getWantedBytes(), partsBytes);
    ASSERT_TRUE(decodeAheadUntil(stage, [&] { return large->getGreyParts()->find(regions[1]).has_value(); }));
    // A part of it shown grey without its file, since the small copy is there, and no whole grey copy is made.
    std::filesystem::rename(scratchFolder() / "large.png", scratchFolder() / "kept.png");
    files::write(scratchFolder() / "large.plist",
                 "<plist><dict><key>frames</key><dict>" + frameText("l/cell.png", "{{100,150},{30,30}}") +
                     "</dict><key>metadata</key><dict><key>textureFileName</key><string>large.png</string></dict>"
                     "</dict></plist>");
    frames.addSpriteFrames("large.plist");
    Sprite& grey = place(Sprite::create("#l/cell.png"), {300, 0});
    grey.setGrey(true);
    EXPECT_EQ(lookAtNextFrame({{100, 100}, {310, 10}}), "G?");
    EXPECT_EQ(large->getGreyByteCount(), 0u);
    EXPECT_EQ(textures.getHeldBytes(), inUse + partsBytes);
    std::filesystem::rename(scratchFolder() / "kept.png", scratchFolder() / "large.png");
    // Drawn grey whole, it is no part: the whole grey copy is made, and counted among the pictures in use.
    Sprite& whole = place(Sprite::create("large.png"), {600, 0});
    whole.setGrey(true);
    EXPECT_TRUE(drawAgainUntilAllShown(stage));
    EXPECT_EQ(look({{700, 100}, {310, 10}}), "??");
    EXPECT_EQ(large->getGreyByteCount(), large->getByteCount());
    EXPECT_EQ(textures.getHeldBytes(), inUse + partsBytes + large->getByteCount());
    grey.removeFromParent();
    whole.removeFromParent();

    // A crowd's pictures in use leave no room: the grey copy gives its room up, and no other is wanted.
    const TexturePtr crowd = textures.addImage("crowd.png");
    textures.startWanting();
    EXPECT_FALSE(textures.wantGrey("large.png", regions));
    EXPECT_EQ(large->getGreyParts(), nullptr);
    EXPECT_FALSE(textures.want("bands.png"));
    EXPECT_EQ(textures.getWantedBytes(), 0u);
}

TEST_F(EngineDrawingTest, APictureWantedInBothKindsIsShownPlainAndGreyWithoutDecodingInTheFrame) {
    prepareLargePicture(stage);
    saveBands();
    const size_t bytes = 4 * 200 * 200;
    ASSERT_TRUE(textures.want("large.png", true));
    EXPECT_EQ(textures.getWantedBytes(), 2 * bytes) << "the grey copy takes room of its own";
    // Wanted plain first, then in both kinds: the grey copy is decoded then, beside the plain one.
    ASSERT_TRUE(textures.want("bands.png"));
    ASSERT_TRUE(textures.want("bands.png", true));
    EXPECT_EQ(textures.getWantedBytes(), 2 * bytes + 2 * 4 * 600 * 300);
    ASSERT_TRUE(decodeAheadUntil(
        stage, [&] { return textures.isReadyAhead("large.png") && textures.isReadyAhead("bands.png"); }));
    // Shown both ways in the first frame: a copy still to be decoded would be left out of it.
    place(Sprite::create("large.png"));
    place(Sprite::create("large.png"), {300, 0}).setGrey(true);
    place(Sprite::create("bands.png"), {0, 400}).setGrey(true);
    EXPECT_EQ(lookAtNextFrame({{100, 100}, {400, 100}, {100, 450}}), "G??");
    EXPECT_EQ(textures.getWantedBytes(), 0u) << "loaded, they are in use";
}

TEST_F(EngineDrawingTest, AGreyCopyAskedForOnceAThreadHasDecodedThePlainOneIsReadyAheadOnlyWithItsOwnDecoding) {
    prepareLargePicture(stage);
    const auto software = Canvas::createOffscreen();
    // The grey copy is asked for once the plain one is decoded: uploaded already, or still waiting for the frame loop
    // to take it. The file is gone once both are loaded: the first frame that shows them must not decode it, as a
    // damaged file would then say.
    for (const Canvas* canvas : {static_cast<Canvas*>(nullptr), software.get()}) {
        for (const bool uploaded : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, plain copy {}", canvas ? "in software" : "graphics driver",
                                     uploaded ? "uploaded" : "not yet taken"));
            Texture::convertAheadFor(canvas);
            const std::string file = fmt::format("large{}{}.png", canvas != nullptr, uploaded);
            std::filesystem::copy_file(scratchFolder() / "large.png", scratchFolder() / file);
            ASSERT_TRUE(textures.want(file));
            if (uploaded) {
                ASSERT_TRUE(decodeAheadUntil(stage, [&] { return textures.isReadyAhead(file); }));
            } else {
                // No frame meanwhile: a thread decodes the plain copy, and its answer waits.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            ASSERT_TRUE(textures.want(file, true));
            ASSERT_TRUE(decodeAheadUntil(stage, [&] { return textures.isReadyAhead(file); }));
            place(Sprite::create(file));
            place(Sprite::create(file), {300, 0}).setGrey(true);
            std::filesystem::remove(scratchFolder() / file);
            EXPECT_EQ(lookAtNextFrame({{100, 100}, {400, 100}}), "G?");
            root.removeAllChildren();
            textures.removeUnusedTextures();
        }
    }
}

TEST_F(EngineDrawingTest, ASmallPictureThatAPanelWaitsForIsPastedOnItsPageOnlyOnceItsThreadHasDecodedIt) {
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    for (const auto& [name, color] : {std::pair("old.png", RED), std::pair("icon.png", BLUE)}) {
        Image small(30, 30);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) std::memcpy(small.at(x, y), &color, sizeof color);
        }
        small.savePng(scratchFolder() / name);
    }
    place(Sprite::create("quarters.png"), {200, 0});
    auto& old = place(Sprite::create("old.png"), {100, 0});
    stage.tick(0);
    stage.draw();
    // The icon takes the slot on the page that the old picture leaves.
    old.removeFromParent();
    textures.removeTextureForKey("old.png");
    stage.tick(0);
    // A panel built off screen finds the icon undecoded, on the page that the screen draws from, and waits for it.
    auto waiting = Sprite::create("icon.png");
    const std::vector<Texture*> undecoded = stage.findUndecoded(*waiting);
    ASSERT_EQ(undecoded.size(), 1u);
    undecoded[0]->decodeInBackground(true);
    place(Sprite::create("icon.png"), {100, 0});
    stage.draw();
    EXPECT_TRUE(undecoded[0]->isDecodingInBackground()) << "decoded in a frame that does not show it";
    EXPECT_EQ(look({{110, 10}, {210, 30}}), ".R") << "its slot shows nothing meanwhile, not the old picture";
    ASSERT_TRUE(decodeAheadUntil(stage, [&] { return !undecoded[0]->isDecodingInBackground(); }));
    // Shown once it has come.
    waiting->setAnchorPoint(anchor::BOTTOM_LEFT);
    waiting->setPosition({300, 0});
    root.addChild(std::move(waiting));
    stage.draw();
    EXPECT_EQ(look({{110, 10}, {210, 30}, {310, 10}}), "BRB");
}

TEST_F(EngineDrawingTest, APictureOnAPageKeepsItsSlotWhileItsGreyCopyIsDecodedInTheBackground) {
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    place(Sprite::create("quarters.png"));
    stage.tick(0);
    stage.draw();
    ASSERT_TRUE(drawUntilAllShown(stage));
    ASSERT_EQ(lookAtQuarters(), "RGBW");
    // Drawn grey too, it is drawn from its own file, which its thread decodes again; the page keeps what it pasted.
    place(Sprite::create("quarters.png"), {100, 0}).setGrey(true);
    stage.tick(0);
    stage.draw();
    EXPECT_EQ(lookAtQuarters(), "RGBW") << "its slot on the page cleared meanwhile";
    ASSERT_TRUE(drawUntilAllShown(stage));
    EXPECT_EQ(look({{10, 30}, {110, 30}}), "R?") << "the slot left clear for good";
}
