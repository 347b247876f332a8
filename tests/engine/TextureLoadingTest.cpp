// How pictures reach the stage: the holders of atlases and textures, loads in the background and damaged files.
// Decoding ahead, the plain and grey copies, the decoding threads and the small copies of frames have files of their
// own beside this one; the shared pages are in TexturePagesTest.cpp.

#include <filesystem>
#include <thread>

#include <unistd.h>

#include "base/Clock.h"
#include "engine/DecodingAhead.h"
#include "engine/DrawingFixture.h"
#include "engine/ParticleSystem.h"
#include "engine/TexturePage.h"
#include "engine/TexturePictures.h"
#include "engine/files/Atlas.h"
#include "support/Heap.h"

TEST_F(EngineDrawingTest, CountsTheHoldersOfAtlasesAndTextures) {
    // The atlas is added twice, so the first removal leaves its frames and the sprite can still be
    // made from them; the second takes them away.
    files::write(scratchFolder() / "a.plist", atlasText(frameText("a/one.png", "{{0,0},{20,20}}")));
    frames.addSpriteFrames("a.plist");
    frames.addSpriteFrames("a.plist");
    frames.removeSpriteFrames("a.plist");
    auto sprite = Sprite::create("#a/one.png");
    frames.removeSpriteFrames("a.plist");
    EXPECT_FALSE(frames.hasPicture("#a/one.png"));
    textures.removeUnusedTextures();
    // The two holders are the cache and the sprite, which keeps the texture through
    // removeUnusedTextures although its atlas is gone.
    EXPECT_EQ(textures.getReferenceCount("quarters.pvr.ccz"), 2);
    // 40 x 40 pixels of four bytes are 6400 bytes, given here in MiB.
    EXPECT_DOUBLE_EQ(textures.getCachedTextureSize(), 40 * 40 * 4 / 1048576.0);
    sprite.reset();
    textures.removeUnusedTextures();
    EXPECT_EQ(textures.getTextureCount(), 0);
}

// The records of the pictures that nobody held any more stayed until the budget, which records alone never reach: over
// an hour the heap grew with each loose picture that play had shown once.
TEST_F(EngineDrawingTest, APictureThatNobodyHasHeldForMinutesIsLetGoAndThoseHeldOrTakenLatelyStay) {
    for (const char* name : {"left.png", "taken.png", "held.png", "next.png", "last.png"})
        std::filesystem::copy_file(scratchFolder() / "quarters.png", scratchFolder() / name);
    ASSERT_TRUE(textures.addImage("left.png"));
    ASSERT_TRUE(textures.addImage("taken.png"));
    // Kept in a variable, this texture has a second holder beside the cache, so its record may not
    // be let go however long the test waits.
    const TexturePtr held = textures.addImage("held.png");
    ::Clock::advance(static_cast<double>(TextureCache::LOOK_EVERY_MS) / 1000);
    // The look before its record finds the first two held by the cache alone.
    ASSERT_TRUE(textures.addImage("next.png"));
    ::Clock::advance(static_cast<double>(TextureCache::UNUSED_RECORD_MS) / 1000 - 60);
    // Asking for the texture by its key counts as taking it, which starts its time unused again;
    // the pointer returned is dropped at once.
    EXPECT_TRUE(textures.getTextureForKey("taken.png"));
    ::Clock::advance(90);
    // Loading a picture is what makes the cache look through its records. The look before found
    // left.png unused, and UNUSED_RECORD_MS less 60 seconds plus 90 have passed since, 30 seconds
    // more than a record may stay.
    ASSERT_TRUE(textures.addImage("last.png"));

    EXPECT_EQ(textures.getReferenceCount("left.png"), 0) << "held by nobody for three and a half minutes";
    EXPECT_EQ(textures.getReferenceCount("taken.png"), 1) << "taken a minute and a half ago";
    EXPECT_EQ(textures.getReferenceCount("next.png"), 1) << "found unused only now";
    EXPECT_EQ(textures.getReferenceCount("held.png"), 2);
    // Those left are taken.png, next.png, held.png and last.png.
    EXPECT_EQ(textures.getTextureCount(), 4);
    auto shown = Sprite::create("left.png");
    place(std::move(shown));
    EXPECT_EQ(lookAtNextFrame({{10, 30}, {30, 10}}), "RW") << "read again when next shown";
}

TEST_F(EngineDrawingTest, AnAtlasLoadedAgainSoonAfterItsReleaseKeepsItsTexture) {
    files::write(scratchFolder() / "a.plist", atlasText(frameText("a/one.png", "{{0,0},{20,20}}")));
    frames.addSpriteFrames("a.plist");
    place(Sprite::create("#a/one.png"));
    // The frame is the picture's top left quarter, the red one. Drawn at the origin it covers the
    // bottom left of the screen, which is the third place looked at.
    EXPECT_EQ(lookAtQuarters(), "..R.");
    // Only the id is kept: a pointer to the texture would be a holder itself, and
    // removeUnusedTextures below could not let the texture go.
    const uint64_t drawn = frames.getPicture("#a/one.png").texture->getId();
    root.removeAllChildren();
    stage.tick(0);
    frames.removeSpriteFramesAndTexture("a.plist");
    // The cache no longer answers to the key, though it still has the texture set aside, as
    // loading the atlas again shows.
    EXPECT_EQ(textures.getTextureForKey("quarters.png"), nullptr);

    frames.addSpriteFrames("a.plist");
    EXPECT_EQ(frames.getPicture("#a/one.png").texture->getId(), drawn) << "neither decoded nor uploaded again";
    frames.removeSpriteFramesAndTexture("a.plist");
    // What is kept goes with the other unused textures, as when memory runs short.
    textures.removeUnusedTextures();
    // Nothing is set aside any more, so this load makes a new texture, with another id.
    frames.addSpriteFrames("a.plist");
    EXPECT_NE(frames.getPicture("#a/one.png").texture->getId(), drawn);
}

// The frame tables of every atlas ever loaded stayed for the process, so that the heap grew as long as play reached new
// panels and maps.
TEST_F(EngineDrawingTest, TheFramesOfAtlasesNoLongerLoadedAreLetGoWithinABoundAndThoseLoadedStay) {
    constexpr int ATLASES = 40;
    for (int atlas = 0; atlas < ATLASES; ++atlas) {
        std::string list;
        for (int frame = 0; frame < 300; ++frame)
            list += frameText(fmt::format("atlas{}/a frame of some length {}.png", atlas, frame), "{{0,0},{20,20}}");
        files::write(scratchFolder() / fmt::format("a{}.plist", atlas), atlasText(list));
    }
    ASSERT_TRUE(frames.addSpriteFrames("a0.plist"));
    // Holding this pointer to the end keeps its address from being used for another atlas, so that
    // the comparison below can only succeed for the same object.
    const std::shared_ptr<const Atlas> loaded = Atlas::load(scratchFolder() / "a0.plist");
    const auto loadEach = [&] {
        // Starts at 1, since a0.plist has to stay loaded throughout. Each of the others is
        // released before the next is added, so no more than one of them is loaded at a time.
        for (int atlas = 1; atlas < ATLASES; ++atlas) {
            const std::string name = fmt::format("a{}.plist", atlas);
            EXPECT_TRUE(frames.addSpriteFrames(name));
            frames.removeSpriteFrames(name);
        }
    };
    // Each takes some 40 KB, so that they would hold 1.6 MB if all stayed.
    EXPECT_TRUE(staysWithin(2 * Atlas::UNHELD_BOUND, loadEach));
    EXPECT_EQ(Atlas::load(scratchFolder() / "a0.plist"), loaded) << "the atlas loaded is the one read at first";
    EXPECT_TRUE(frames.hasPicture("#atlas0/a frame of some length 299.png"));
}

TEST_F(EngineDrawingTest, LoadsInTheBackgroundForOwnersThatStillLive) {
    // The same loads run without a window and then with one. What the first round loaded under
    // quarters.png is removed, so that the second does not find it there.
    for (const bool windowed : {false, true}) {
        if (windowed) stage.openWindow("test");
        textures.removeTextureForKey("quarters.png");
        Owner gone;
        textures.addImageAsync("quarters.png", gone, note("gone"));
        // The owner ends while its load is under way, so the callback may not run; had it run, its
        // note would stand in the log, which is checked to be empty.
        gone.endLife();
        // A file that does not exist still gets its answer, with a null texture.
        textures.addImageAsync("none.png", root, [](const TexturePtr& texture) { EXPECT_FALSE(texture); });
        textures.addImageAsync("quarters.pvr.ccz", root, [&](TexturePtr texture) {
            place(Sprite::create(SpriteFrame::whole(std::move(texture))));
        });
        // Callbacks are delivered by the stage's tick, so sleeping alone would never end the wait.
        // After 5000 turns it gives up, and the look below fails instead of the test hanging.
        for (int waited = 0; root.getChildrenCount() == 0 && waited < 5000; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stage.tick(0);
        }
        EXPECT_EQ(lookAtQuarters(), "RGBW");
        EXPECT_EQ(log, "");
        root.removeAllChildren();
    }
}

TEST_F(EngineDrawingTest, APictureWantedAheadIsTakenByALoadInTheBackgroundWithoutDecodingItsFileAgain) {
    prepareLargePicture(stage);
    TexturePtr loaded;
    const auto load = [&](std::string_view path) {
        // Cleared before each load, so that a texture from the load before is not taken for this
        // one's answer.
        loaded = nullptr;
        textures.addImageAsync(path, root, [&](TexturePtr texture) { loaded = std::move(texture); });
    };
    // Decoded ahead, and its file damaged since: the load takes what was decoded, in the next frame.
    ASSERT_TRUE(textures.want("large.png"));
    ASSERT_TRUE(decodeAheadUntil(stage, [&] { return textures.isReadyAhead("large.png"); }));
    const std::string png = files::read(scratchFolder() / "large.png").value();
    // The first 50 bytes hold the PNG's signature and header, 33 bytes together, but not its
    // pixels, so decoding the file again could not give the picture.
    files::write(scratchFolder() / "large.png", png.substr(0, 50));
    load("large.png");
    // Even when the picture is ready, the callback waits for the next tick and does not run inside
    // addImageAsync, so callers need not expect it before the call returns.
    EXPECT_FALSE(loaded) << "not in the same frame";
    stage.tick(0);
    ASSERT_TRUE(loaded) << "the file was decoded again";
    EXPECT_EQ(loaded, textures.getTextureForKey("large.png"));
    EXPECT_TRUE(loaded->isReady() && !loaded->hasPixelsToUpload()) << "uploaded as it was";

    // Still decoding: the load waits for that decoding, and its picture is ready when it comes.
    files::write(scratchFolder() / "large.png", png);
    // The test's own pointer has to go first: while it holds the texture, removeUnusedTextures
    // keeps it, and the picture would not be decoded anew.
    loaded = nullptr;
    textures.removeUnusedTextures();
    root.removeAllChildren();
    ASSERT_TRUE(textures.want("large.png"));
    // Called straight after want, with no waiting between, so that the load meets a decoding that
    // has not been handed over yet.
    load("large.png");
    ASSERT_TRUE(decodeAheadUntil(stage, [&] { return loaded != nullptr; }));
    EXPECT_TRUE(loaded->isReady() && !loaded->hasPixelsToUpload());
    place(Sprite::create(SpriteFrame::whole(loaded)));
    stage.tick(0);
    stage.draw();
    // The sprite is placed only now, and its first drawing already shows it.
    EXPECT_EQ(stage.getPicturesLeftOut(), 0);
    EXPECT_EQ(look({{100, 100}}), "G");
}

TEST_F(EngineDrawingTest, ADamagedPictureLoadedInTheBackgroundIsNamedOnce) {
    stage.openWindow("test");
    files::write(scratchFolder() / "cut.png", files::read(scratchFolder() / "quarters.png").value().substr(0, 50));
    ExpectedFailures failures;
    bool answered = false;
    textures.addImageAsync("cut.png", root, [&](const TexturePtr& texture) {
        EXPECT_FALSE(texture);
        answered = true;
    });
    // The answer comes in a tick, as for a load that succeeds; the count bounds the wait should it
    // never come.
    for (int waited = 0; !answered && waited < 5000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stage.tick(0);
    }
    EXPECT_TRUE(answered);
    // Exactly one: a failure reported both where the file is decoded and where the load is
    // answered would count twice.
    EXPECT_EQ(failures.collected.size(), 1u);
    EXPECT_TRUE(failures.mention("cut.png"));
}

TEST_F(EngineDrawingTest, DamagedFilesAreNamedAndDrawNothing) {
    const std::string png = files::read(scratchFolder() / "quarters.png").value();
    std::string deep;
    // A hundred thousand dictionaries, one inside the other: a reader that called itself for each
    // level could run out of stack here.
    for (int i = 0; i < 100000; ++i) deep += "<key>k</key><dict>";
    for (int i = 0; i < 100000; ++i) deep += "</dict>";
    // In huge.png bytes 16 to 19, the width in a PNG's header, are replaced, so that it claims
    // 2139062143 pixels a row. In outside.plist the frame reaches from 30 to 50 across a picture
    // 40 wide.
    const std::pair<std::string, std::string> cases[] = {
        {"empty.png", ""},
        {"cut.png", png.substr(0, 50)},
        {"huge.png", png.substr(0, 16) + "\x7F\x7F\x7F\x7F" + png.substr(20)},
        {"cut.jpg", "\xFF\xD8\xFF\xE0"},
        {"cut.plist", "<plist><dict><key>frames"},
        {"deep.plist", atlasText(deep)},
        {"words.plist", atlasText(frameText("a", "{{0,0},{x,nan}}"))},
        {"outside.plist", atlasText(frameText("a", "{{30,0},{20,20}}"))},
        // The art's marks lie within its picture.
        {"deepFace.plist", atlasText(frameText("a", "{{0,0},{20,20}}", "<key>faceFrame</key><real>11</real>"))},
        {"farTail.plist", atlasText(frameText("a", "{{0,0},{20,20}}", "<key>tailTip</key><string>{5,-1}</string>"))},
        // A part of an atlas lies beside it.
        {"climbing.plist", "<plist><dict><key>frames</key><dict>" + frameText("a", "{{0,0},{20,20}}") +
                               "</dict><key>metadata</key><dict><key>textureFileName</key><string>quarters.png"
                               "</string><key>parts</key><dict><key>../up.plist</key><string>up.png</string>"
                               "</dict></dict></dict></plist>"},
    };
    for (const auto& [name, content] : cases) {
        // Made anew for each case, so the count below is this file's alone. Sprites of earlier
        // damaged pictures stay in the scene and are drawn again, and may not be named a second
        // time.
        ExpectedFailures failures;
        files::write(scratchFolder() / name, content);
        if (name.ends_with(".plist")) {
            // One bad frame or part is enough to have the whole atlas refused.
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
    // Time passes so that the particle system would have something to show, had its file been
    // read.
    pass(0.2f);
    EXPECT_EQ(lookAtQuarters(), "....");
    EXPECT_TRUE(failures.mention("#no/frame.png") && failures.mention("cut.plist"));
}

TEST_F(EngineDrawingTest, APictureLargerThanACopyingStripArrivesWhole) {
    saveBands();
    place(Sprite::create("bands.png"));
    // The points lie 5 pixels inside the edges of the three bands, each 100 high, and near the
    // picture's corners, so a strip left out or copied to the wrong rows shows as another colour.
    EXPECT_EQ(look({{5, 295}, {595, 205}, {300, 150}, {5, 95}, {595, 5}}), "RRGBB");
}

TEST_F(EngineDrawingTest, NewPicturesOfOneFrameAreDecodedTogetherAndEachDamagedOneIsNamedOnce) {
    const std::string png = files::read(scratchFolder() / "quarters.png").value();
    files::write(scratchFolder() / "paged.png", png);
    files::write(scratchFolder() / "cut.png", png.substr(0, 50));
    files::write(scratchFolder() / "empty.png", "");
    // Made outside the cache with its size given, so that it can be allowed onto a shared page;
    // the pictures beside it are loaded by name.
    auto paged = std::make_shared<Texture>((scratchFolder() / "paged.png").string(), 40, 40);
    paged->allowSharing(PagePool::Pictures);

    ExpectedFailures failures;
    place(Sprite::create("quarters.png"));
    place(Sprite::create(SpriteFrame::whole(paged)), {40, 0});
    place(Sprite::create("cut.png"), {0, 40});
    place(Sprite::create("empty.png"), {40, 40});
    // Two points lie in each sound picture and one in each damaged one: a failure must leave its
    // own place empty without spoiling the pictures decoded in the same frame.
    EXPECT_EQ(look({{10, 30}, {30, 10}, {50, 30}, {70, 10}, {10, 70}, {50, 70}}), "RWRW..");
    // Drawn once more before the failures are counted, so that a damaged picture tried and named
    // again in every frame would give more than two.
    EXPECT_EQ(look({{10, 30}, {70, 10}}), "RW");
    EXPECT_EQ(failures.collected.size(), 2u);
    EXPECT_TRUE(failures.mention("cut.png") && failures.mention("empty.png"));
}
