// How pictures reach the stage: the holders of atlases and textures, decoding in the background and damaged files.
// The shared pages are in TexturePagesTest.cpp.
#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL_image.h>

#include "base/BehindTheFrame.h"
#include "base/Clock.h"
#include "base/Containers.h"
#include "base/Inbox.h"
#include "engine/BlurredBackdrop.h"
#include "engine/DrawingFixture.h"
#include "engine/GreyParts.h"
#include "engine/IdleWork.h"
#include "engine/ParticleSystem.h"
#include "engine/TexturePage.h"
#include "engine/TexturePictures.h"
#include "engine/files/Atlas.h"
#include "engine/files/BackgroundDecoder.h"
#include "support/Heap.h"
#include "support/Waiting.h"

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

// The records of the pictures that nobody held any more stayed until the budget, which records alone never reach: over
// an hour the heap grew with each loose picture that play had shown once.
TEST_F(EngineDrawingTest, APictureThatNobodyHasHeldForMinutesIsLetGoAndThoseHeldOrTakenLatelyStay) {
    for (const char* name : {"left.png", "taken.png", "held.png", "next.png", "last.png"})
        std::filesystem::copy_file(scratchFolder() / "quarters.png", scratchFolder() / name);
    ASSERT_TRUE(textures.addImage("left.png"));
    ASSERT_TRUE(textures.addImage("taken.png"));
    const TexturePtr held = textures.addImage("held.png");
    ::Clock::advance(static_cast<double>(TextureCache::LOOK_EVERY_MS) / 1000);
    // The look before its record finds the first two held by the cache alone.
    ASSERT_TRUE(textures.addImage("next.png"));
    ::Clock::advance(static_cast<double>(TextureCache::UNUSED_RECORD_MS) / 1000 - 60);
    EXPECT_TRUE(textures.getTextureForKey("taken.png"));
    ::Clock::advance(90);
    ASSERT_TRUE(textures.addImage("last.png"));

    EXPECT_EQ(textures.getReferenceCount("left.png"), 0) << "held by nobody for three and a half minutes";
    EXPECT_EQ(textures.getReferenceCount("taken.png"), 1) << "taken a minute and a half ago";
    EXPECT_EQ(textures.getReferenceCount("next.png"), 1) << "found unused only now";
    EXPECT_EQ(textures.getReferenceCount("held.png"), 2);
    EXPECT_EQ(textures.getTextureCount(), 4);
    auto shown = Sprite::create("left.png");
    place(std::move(shown));
    EXPECT_EQ(lookAtNextFrame({{10, 30}, {30, 10}}), "RW") << "read again when next shown";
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
    const std::shared_ptr<const Atlas> loaded = Atlas::load(scratchFolder() / "a0.plist");
    const auto loadEach = [&] {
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

namespace {

/// Writes "large.png", 200 × 200 and green, and opens a window whose pictures are decoded in the background, once
/// its glyphs have been rasterised: their pages are among what the canvas holds.
void prepareLargePicture(Stage& stage) {
    Image large(200, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) std::memcpy(large.at(x, y), &GREEN, sizeof GREEN);
    }
    large.savePng(scratchFolder() / "large.png");
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    IdleWork::getInstance().finish();
}

/// What a crowd 5,000 wide leaves beside nothing else: 5.6 MiB.
constexpr size_t CROWD_ROOM = (120 << 20) - 4 * 6000 * 5000;
/// Of the room for wants, what only small loose pictures take.
constexpr size_t SMALL_PICTURES_ROOM = 2 << 20;

/// Lets frames go by until `ready` holds, or 500 have and nothing is left to decode; true in the first case.
bool decodeAheadUntil(Stage& stage, const std::function<bool()>& ready) {
    return decodedUntil(ready, 500, [&stage] {
        stage.tick(0);
        IdleWork::getInstance().finish();
    });
}

/// Draws frames, a few milliseconds apart, until none leaves out a picture, or 500 have and nothing is left to decode;
/// true in the first case.
bool drawUntilAllShown(Stage& stage) {
    return decodedUntil([&stage] { return stage.getPicturesLeftOut() == 0; }, 500,
                        [&stage] {
                            stage.tick(0);
                            stage.draw();
                        });
}

/// The same from a frame drawn first: for what changed since the last frame.
bool drawAgainUntilAllShown(Stage& stage) {
    stage.tick(0);
    stage.draw();
    return drawUntilAllShown(stage);
}

}  // namespace

TEST_F(EngineDrawingTest, DecodingInTheBackgroundAFrameDecodesAFewSmallPicturesItselfAndLeavesOutThoseBeyond) {
    prepareLargePicture(stage);
    // Drawn grey, each icon is drawn by itself, as a page never is: once the answer of a feast named its eight dishes,
    // it stood without them for 17 to 32 frames while the threads came to them. A screen full of them is not decoded
    // by one frame.
    Image icon(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) std::memcpy(icon.at(x, y), &RED, sizeof RED);
    }
    for (const int icons : {8, 64}) {
        SCOPED_TRACE(fmt::format("{} icons", icons));
        for (int each = 0; each < icons; ++each) {
            const std::string file = fmt::format("icon{}_{}.png", icons, each);
            icon.savePng(scratchFolder() / file);
            place(Sprite::create(file),
                  {40 + 70.f * static_cast<float>(each % 16), 40 + 70.f * static_cast<float>(each / 16)})
                .setGrey(true);
        }
        stage.tick(0);
        stage.draw();
        if (icons == 8) {
            EXPECT_EQ(stage.getPicturesLeftOut(), 0);
            EXPECT_EQ(look({{40, 40}}), "?") << "the first icon drawn, grey";
        } else {
            EXPECT_GT(stage.getPicturesLeftOut(), 0);
        }
        EXPECT_TRUE(drawUntilAllShown(stage));
        root.removeAllChildren();
    }
}

// A label's digit strip is wider than a small picture and was left to the threads: a boss hall's page stood hidden,
// and a layer with its score stood without it, for 1 to 20 frames while they came to a strip of 180 x 26. One of no
// more pixels than the largest small picture costs the frame as little as an icon.
TEST_F(EngineDrawingTest, DecodingInTheBackgroundAFrameDecodesItselfAStripOfNoMorePixelsThanASmallPicture) {
    prepareLargePicture(stage);
    struct Case {
        int width, height;
        bool byTheFrame;
    };
    for (const auto [width, height, byTheFrame] : {Case{200, 30, true}, Case{16, 1024, true}, Case{300, 60, false}}) {
        SCOPED_TRACE(fmt::format("{} x {}", width, height));
        Image strip(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) std::memcpy(strip.at(x, y), &RED, sizeof RED);
        }
        const std::string file = fmt::format("strip{}x{}.png", width, height);
        strip.savePng(scratchFolder() / file);
        auto& page = place(Node::create(), {40, 40});
        page.addChild(Sprite::create(file));
        EXPECT_EQ(stage.findWaitedFor(page).empty(), byTheFrame) << "a tab's page held for it";
        stage.tick(0);
        stage.draw();
        EXPECT_EQ(stage.getPicturesLeftOut(), byTheFrame ? 0 : 1);
        EXPECT_TRUE(drawUntilAllShown(stage));
        root.removeAllChildren();
    }
}

TEST_F(EngineDrawingTest, DecodingInTheBackgroundAFrameLeavesOutALargePictureUntilItsThreadHasDecodedIt) {
    prepareLargePicture(stage);
    place(Sprite::create("large.png"));
    place(Sprite::create("quarters.png"), {300, 0});
    stage.tick(0);
    stage.draw();
    EXPECT_EQ(stage.getPicturesLeftOut(), 1) << "the small one goes with its page";
    EXPECT_TRUE(drawUntilAllShown(stage));
    EXPECT_EQ(look({{100, 100}, {310, 30}, {250, 100}}), "GR.");
}

// A client whose frames decode nothing ahead, with a window or without, would hold what it decodes in case it is shown
// with nothing to show it: every way of asking for it refuses there, and none decodes anything.
TEST_F(EngineDrawingTest, WhereTheFramesDecodeNothingAheadNoPictureIsDecodedInCaseItIsShown) {
    Image(64, 64).savePng(scratchFolder() / "ahead.png");
    const TexturePtr inUse = textures.addImage("quarters.png");
    const std::vector<PixelRect> parts{{0, 0, 8, 8}};
    const struct {
        const char* way;
        std::function<bool()> ask;
    } ways[] = {
        {"plain", [&] { return textures.want("ahead.png"); }},
        {"with its grey copy", [&] { return textures.want("ahead.png", true); }},
        {"loose", [&] { return textures.wantLoose("ahead.png"); }},
        {"with a small grey copy", [&] { return textures.wantWithGreyParts("ahead.png", parts); }},
        {"a small plain copy alone", [&] { return textures.wantInParts("ahead.png", parts); }},
        {"a small grey copy of one in use", [&] { return textures.wantGrey("quarters.png", parts); }},
    };
    for (const bool windowed : {false, true}) {
        SCOPED_TRACE(windowed ? "in a window" : "without one");
        if (windowed) stage.openWindow("test");
        for (const auto& [way, ask] : ways) EXPECT_FALSE(ask()) << way;
        textures.holdAhead("ahead.png");
        textures.startWanting();
        EXPECT_EQ(textures.getWantedBytes(), 0U);
        EXPECT_FALSE(inUse->getGreyParts());
        EXPECT_FALSE(textures.isDecoding());
        textures.stopHoldingAhead("ahead.png");
    }
    stage.setDecodingInBackground(true);
    for (const auto& [way, ask] : ways) EXPECT_TRUE(ask()) << way << " once the frames decode ahead";
}

TEST_F(EngineDrawingTest, PicturesAreDecodedInCaseTheyAreShownOnlyInTheRoomThatThoseInUseLeave) {
    prepareLargePicture(stage);
    saveBands();
    saveCrowd();
    ASSERT_TRUE(textures.want("large.png"));
    ASSERT_TRUE(decodeAheadUntil(stage, [&] { return textures.isReadyAhead("large.png"); }));

    const TexturePtr crowd = textures.addImage("crowd.png");
    textures.startWanting();
    EXPECT_FALSE(textures.want("bands.png")) << "no room beside the pictures in use";
    EXPECT_FALSE(textures.isReadyAhead("large.png")) << "what was decoded ahead gave its room up";
    textures.removeTextureForKey("crowd.png");
    EXPECT_TRUE(textures.want("bands.png")) << "the room comes back when they go";
}

TEST_F(EngineDrawingTest, AScreenThatOffersMoreThanTheRoomKeepsItsLikeliestAndDecodesNothingTwice) {
    prepareLargePicture(stage);
    for (const char* name : {"a.png", "b.png", "c.png", "new.png"}) Image(1024, 512).savePng(scratchFolder() / name);
    saveCrowd(crowdWidthLeaving(CROWD_ROOM + SMALL_PICTURES_ROOM));  // room for two of those, 2 MiB each
    const TexturePtr crowd = textures.addImage("crowd.png");
    const auto offer = [&](const std::vector<std::string>& names) {
        textures.startWanting();
        for (const std::string& name : names) textures.want(name);
    };

    offer({"a.png", "b.png", "c.png"});
    ASSERT_TRUE(
        decodeAheadUntil(stage, [&] { return textures.isReadyAhead("a.png") && textures.isReadyAhead("b.png"); }));
    EXPECT_FALSE(textures.isReadyAhead("c.png"));
    // A new opener comes in front of the others.
    offer({"new.png", "a.png", "b.png", "c.png"});
    EXPECT_TRUE(textures.isReadyAhead("a.png")) << "kept as it was, not let go and decoded again";
    EXPECT_FALSE(textures.isReadyAhead("b.png")) << "the last of the offer made room for the new one";
    EXPECT_TRUE(decodeAheadUntil(stage, [&] { return textures.isReadyAhead("new.png"); }));
}

TEST_F(EngineDrawingTest, SmallLoosePicturesWantedAheadHaveRoomOfTheirOwnAfterLargeOnesHaveTakenTheRest) {
    prepareLargePicture(stage);
    for (const char* name : {"a.png", "b.png"}) Image(1024, 512).savePng(scratchFolder() / name);
    Image(128, 128).savePng(scratchFolder() / "icon.png");
    saveCrowd(crowdWidthLeaving(2 * SMALL_PICTURES_ROOM));  // for two of those, 2 MiB each, not for the icon beside
    const TexturePtr crowd = textures.addImage("crowd.png");
    textures.startWanting();
    EXPECT_TRUE(textures.want("a.png"));
    EXPECT_FALSE(textures.want("b.png")) << "it would take the small pictures' room";
    EXPECT_TRUE(textures.wantLoose("icon.png")) << "asked for last, and in";
    EXPECT_FALSE(textures.wantLoose("b.png")) << "a large loose picture has none of it";
    EXPECT_TRUE(decodeAheadUntil(stage, [&] { return textures.isReadyAhead("icon.png"); }));
}

// The frame that first drew a panel's icons decoded ahead placed and pasted them all on the pages, beside its own work.
TEST_F(EngineDrawingTest, ASmallLoosePictureWantedAheadIsPastedOnItsPageInSpareTimeAndShownWithoutItsFile) {
    prepareLargePicture(stage);
    ASSERT_TRUE(textures.wantLoose("quarters.png"));
    ASSERT_TRUE(textures.wantLoose("large.png"));
    ASSERT_TRUE(decodeAheadUntil(
        stage, [&] { return textures.isReadyAhead("quarters.png") && textures.isReadyAhead("large.png"); }));
    // Told of its decoding in the next frame, the spare time after it pastes it.
    stage.tick(0);
    IdleWork::getInstance().finish();
    // Neither is decoded again in the frame that first shows it: both files have gone by then.
    std::filesystem::rename(scratchFolder() / "quarters.png", scratchFolder() / "kept.png");
    std::filesystem::rename(scratchFolder() / "large.png", scratchFolder() / "kept2.png");
    const SpriteFrame icon = frames.getPicture("quarters.png");
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon.texture->maySharePage()) << "on its page, not uploaded by itself";
    EXPECT_FALSE(icon.texture->hasPixelsToUpload()) << "pasted there, its pixels let go of";
    EXPECT_FALSE(frames.getPicture("large.png").texture->hasPixelsToUpload()) << "uploaded by itself";
    const uint64_t pasted = TexturePage::getPasteCount();
    place(Sprite::create("quarters.png"));
    place(Sprite::create("large.png"), {300, 0});
    EXPECT_EQ(lookAtNextFrame({{10, 30}, {30, 30}, {10, 10}, {30, 10}, {400, 100}}), "RGBWG");
    EXPECT_EQ(TexturePage::getPasteCount(), pasted) << "the frame that shows it pastes nothing";
    EXPECT_NE(frames.getPicture("quarters.png").texture->getPage(), nullptr);
    EXPECT_FALSE(frames.getPicture("large.png").texture->maySharePage()) << "too large for a page";
}

TEST_F(EngineDrawingTest, APictureThatDoesNotFitLetsGoOfNothingAndLeavesItsRoomToSmallerOnes) {
    prepareLargePicture(stage);
    Image(1024, 512).savePng(scratchFolder() / "a.png");     // 2 MiB
    Image(1536, 1024).savePng(scratchFolder() / "big.png");  // 6 MiB, more than the room
    Image(256, 256).savePng(scratchFolder() / "small.png");
    saveCrowd(crowdWidthLeaving(CROWD_ROOM));
    const TexturePtr crowd = textures.addImage("crowd.png");
    textures.startWanting();
    EXPECT_TRUE(textures.want("a.png"));
    EXPECT_FALSE(textures.want("big.png"));
    EXPECT_TRUE(textures.want("small.png")) << "offered after one that did not fit";
    ASSERT_TRUE(
        decodeAheadUntil(stage, [&] { return textures.isReadyAhead("a.png") && textures.isReadyAhead("small.png"); }));
    // Offered first in the next round, it still does not fit, and lets go of none of the others to find that out.
    textures.startWanting();
    EXPECT_FALSE(textures.want("big.png"));
    EXPECT_TRUE(textures.isReadyAhead("a.png"));
    EXPECT_TRUE(textures.isReadyAhead("small.png"));
}

TEST_F(EngineDrawingTest, ASetFitsWholeCountingWhatIsInUseOrWantedInThisRoundOnceAndWhatIsNew) {
    prepareLargePicture(stage);
    constexpr size_t TWO_MIB = 4 * 1024 * 512;
    for (const char* name : {"a.png", "b.png", "c.png"}) Image(1024, 512).savePng(scratchFolder() / name);
    saveCrowd(crowdWidthLeaving(CROWD_ROOM + SMALL_PICTURES_ROOM));  // 5.6 MiB for atlases: two of those, not three
    const TexturePtr crowd = textures.addImage("crowd.png");
    using Set = std::vector<TextureCache::WantedPicture>;
    const auto picture = [](const char* name, bool grey = false) {
        return TextureCache::WantedPicture{.path = name, .bytes = TWO_MIB, .grey = grey};
    };
    const TextureCache::WantedPicture inUse{.path = "crowd.png", .bytes = crowd->getByteCount()};

    textures.startWanting();
    EXPECT_EQ(textures.roomTakenBy(Set{inUse, picture("a.png"), picture("a.png")}), TWO_MIB)
        << "the picture in use takes nothing, one named twice counts once";
    EXPECT_TRUE(textures.fitsWhole(Set{inUse, picture("a.png"), picture("b.png")}));
    EXPECT_FALSE(textures.fitsWhole(Set{picture("a.png"), picture("b.png"), picture("c.png")}));
    EXPECT_FALSE(textures.fitsWhole(Set{picture("a.png", true), picture("b.png")})) << "a grey copy takes its own";
    ASSERT_TRUE(textures.want("a.png"));
    EXPECT_EQ(textures.roomTakenBy(Set{picture("a.png")}), 0u) << "this round has it already";
    EXPECT_EQ(textures.roomTakenBy(Set{picture("a.png", true)}), TWO_MIB) << "but not its grey copy";
    EXPECT_TRUE(textures.fitsWhole(Set{picture("a.png"), picture("b.png")}));
    EXPECT_FALSE(textures.fitsWhole(Set{picture("b.png"), picture("c.png")})) << "beside what this round took";
    EXPECT_EQ(textures.getWantedBytes(), TWO_MIB) << "asking takes nothing";

    // In the next round, what the last one wanted moves into it when asked for again: it counts.
    textures.startWanting();
    EXPECT_EQ(textures.roomTakenBy(Set{picture("a.png")}), TWO_MIB);
    EXPECT_TRUE(textures.fitsWhole(Set{picture("b.png"), picture("c.png")})) << "the last round's room is given up";
}

TEST_F(EngineDrawingTest, AHeldPictureOutlastsTheRoundsOfWantsAndGoesFirstWhenThePicturesInUseNeedItsRoom) {
    prepareLargePicture(stage);  // 160,000 bytes decoded
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) Image(1024, 512).savePng(scratchFolder() / name);
    Image(1792, 512).savePng(scratchFolder() / "more.png");  // 3.5 MiB: 1.5 past the small pictures' room
    saveCrowd(crowdWidthLeaving(CROWD_ROOM + SMALL_PICTURES_ROOM));
    TexturePtr crowd = textures.addImage("crowd.png");
    textures.holdAhead("large.png");
    ASSERT_TRUE(decodeAheadUntil(stage, [&] { return textures.isReadyHeldAhead("large.png"); }));

    // Two rounds of a panel's wants, 2 MiB each, which fill the room beside it.
    for (const auto& [first, second] : {std::pair{"a.png", "b.png"}, std::pair{"c.png", "d.png"}}) {
        textures.startWanting();
        EXPECT_TRUE(textures.want(first));
        EXPECT_TRUE(textures.want(second));
    }
    EXPECT_TRUE(textures.isReadyHeldAhead("large.png")) << "no round of wants takes its room";
    EXPECT_FALSE(textures.want("a.png")) << "nor leaves more than the room to the wants";

    // A little more in use: it goes before the wants.
    TexturePtr more = textures.addImage("more.png");
    EXPECT_FALSE(textures.isReadyHeldAhead("large.png"));
    EXPECT_EQ(textures.getWantedBytes(), 2u * 4 * 1024 * 512);
    // A crowd: no round of wants brings it back while the crowd is in use.
    saveCrowdPicture(scratchFolder() / "throng.png");
    TexturePtr throng = textures.addImage("throng.png");
    textures.startWanting();
    EXPECT_EQ(textures.getWantedBytes(), 0u);
    for (TexturePtr* gone : {&crowd, &more, &throng}) gone->reset();
    for (const char* name : {"crowd.png", "more.png", "throng.png"}) textures.removeTextureForKey(name);
    EXPECT_FALSE(textures.isReadyHeldAhead("large.png"));

    // The room back, the next round decodes it again, and its first frame shows it whole.
    textures.startWanting();
    ASSERT_TRUE(decodeAheadUntil(stage, [&] { return textures.isReadyHeldAhead("large.png"); }));
    place(Sprite::create("large.png"));
    EXPECT_EQ(lookAtNextFrame({{100, 100}}), "G");
    textures.stopHoldingAhead("large.png");
    EXPECT_EQ(textures.getWantedBytes(), 0u);
}

TEST_F(EngineDrawingTest, BesideTheFullestPicturesInUseNoReleasedTextureIsKept) {
    saveCrowd();
    const uint64_t kept = textures.addImage("quarters.png")->getId();
    textures.release("quarters.png");
    EXPECT_EQ(textures.addImage("quarters.png")->getId(), kept);

    const TexturePtr crowd = textures.addImage("crowd.png");
    textures.release("quarters.png");
    EXPECT_NE(textures.addImage("quarters.png")->getId(), kept) << "a crowd needs the memory more than a reopening";
}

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

TEST_F(EngineDrawingTest, APictureWantedAheadIsTakenByALoadInTheBackgroundWithoutDecodingItsFileAgain) {
    prepareLargePicture(stage);
    TexturePtr loaded;
    const auto load = [&](std::string_view path) {
        loaded = nullptr;
        textures.addImageAsync(path, root, [&](TexturePtr texture) { loaded = std::move(texture); });
    };
    // Decoded ahead, and its file damaged since: the load takes what was decoded, in the next frame.
    ASSERT_TRUE(textures.want("large.png"));
    ASSERT_TRUE(decodeAheadUntil(stage, [&] { return textures.isReadyAhead("large.png"); }));
    const std::string png = files::read(scratchFolder() / "large.png").value();
    files::write(scratchFolder() / "large.png", png.substr(0, 50));
    load("large.png");
    EXPECT_FALSE(loaded) << "not in the same frame";
    stage.tick(0);
    ASSERT_TRUE(loaded) << "the file was decoded again";
    EXPECT_EQ(loaded, textures.getTextureForKey("large.png"));
    EXPECT_TRUE(loaded->isReady() && !loaded->hasPixelsToUpload()) << "uploaded as it was";

    // Still decoding: the load waits for that decoding, and its picture is ready when it comes.
    files::write(scratchFolder() / "large.png", png);
    loaded = nullptr;
    textures.removeUnusedTextures();
    root.removeAllChildren();
    ASSERT_TRUE(textures.want("large.png"));
    load("large.png");
    ASSERT_TRUE(decodeAheadUntil(stage, [&] { return loaded != nullptr; }));
    EXPECT_TRUE(loaded->isReady() && !loaded->hasPixelsToUpload());
    place(Sprite::create(SpriteFrame::whole(loaded)));
    stage.tick(0);
    stage.draw();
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
    for (int waited = 0; !answered && waited < 5000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stage.tick(0);
    }
    EXPECT_TRUE(answered);
    EXPECT_EQ(failures.collected.size(), 1u);
    EXPECT_TRUE(failures.mention("cut.png"));
}

TEST_F(EngineDrawingTest, DamagedFilesAreNamedAndDrawNothing) {
    const std::string png = files::read(scratchFolder() / "quarters.png").value();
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
    saveBands();
    place(Sprite::create("bands.png"));
    EXPECT_EQ(look({{5, 295}, {595, 205}, {300, 150}, {5, 95}, {595, 5}}), "RRGBB");
}

TEST_F(EngineDrawingTest, NewPicturesOfOneFrameAreDecodedTogetherAndEachDamagedOneIsNamedOnce) {
    const std::string png = files::read(scratchFolder() / "quarters.png").value();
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

namespace {

/// The process's threads but the calling one, each with its priority from the system's account of it.
std::vector<std::pair<pid_t, int>> theOtherThreads() {
    std::vector<std::pair<pid_t, int>> threads;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == std::to_string(::gettid())) continue;
        std::string line;
        try {
            std::ifstream stat(task.path() / "stat");
            line.assign(std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>());
        } catch (const std::ios_base::failure&) {
            continue;  // the thread ended while its account was read
        }
        if (line.find(')') == std::string::npos) continue;  // ended meanwhile
        // After the name in parentheses: the state, then fifteen fields, then the niceness.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        for (int i = 0; i < 17; ++i) fields >> field;
        if (!field.empty()) threads.emplace_back(std::stoi(task.path().filename().string()), std::stoi(field));
    }
    return threads;
}

std::vector<int> prioritiesOfTheOtherThreads() {
    std::vector<int> priorities;
    for (const auto& [thread, priority] : theOtherThreads()) priorities.push_back(priority);
    return priorities;
}

cpu_set_t coresOf(pid_t thread) {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    ::sched_getaffinity(thread, sizeof cores, &cores);
    return cores;
}

/// The decoding threads of a lane, by the names that they give themselves.
std::vector<pid_t> decodingThreads(std::string_view name) {
    std::vector<pid_t> threads;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name) threads.push_back(std::stoi(task.path().filename().string()));
    }
    return threads;
}

void pin(pid_t thread, int core) {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(core, &cores);
    ::sched_setaffinity(thread, sizeof cores, &cores);
}

}  // namespace

TEST_F(EngineDrawingTest, TheDecodingThreadsGiveTheirCoresToTheFrameAndTheFrameKeepsItsPriority) {
    const int frameBefore = behindTheFrame::priorityOfThisThread();
    Image picture(4, 4);
    picture.savePng(scratchFolder() / "small.png");
    // Each of the decoding threads takes a picture; the last answer comes once all have started.
    constexpr int PICTURES = 8;
    int decoded = 0;
    for (int i = 0; i < PICTURES; ++i) {
        BackgroundDecoder::getInstance().decode((scratchFolder() / "small.png").string(), {},
                                                [&decoded](DecodedPicture, const std::string&) { ++decoded; });
    }
    for (int wait = 0; decoded < PICTURES && wait < 500; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Inbox::drain();
    }
    ASSERT_EQ(decoded, PICTURES);
    EXPECT_GE(std::ranges::count(prioritiesOfTheOtherThreads(), 19), 1) << "the threads that decoded";
    EXPECT_EQ(behindTheFrame::priorityOfThisThread(), frameBefore) << "only the decoding threads are lowered";

    int lowered = -1;
    std::thread([&lowered] {
        behindTheFrame::lowerThisThread();
        lowered = behindTheFrame::priorityOfThisThread();
    }).join();
    EXPECT_EQ(lowered, 19);
    EXPECT_EQ(behindTheFrame::priorityOfThisThread(), frameBefore);
}

// A thread of the lowest priority that holds a lock when it is put off its core gets it back only after every thread
// of the ordinary priority beside it has had its turn: a frame that took the same lock would wait as long. A frame
// that waits for a lock, a condition or a semaphore leaves its core of its own accord, which the system counts
// (`ru_nvcsw`), and the time that it spends so is neither its processor time nor its wait for a core (the thread's
// `schedstat`); one that spins for it stays and burns its own processor time. None of these grows when the scheduler
// merely puts the frame aside for another process, so they hold on a machine loaded past its cores as on an idle one,
// where the frame's wall time does not. So the test counts frames, not seconds: nothing in it waits for a clock.
TEST_F(EngineDrawingTest, AFrameNeverWaitsForADecodingThreadKeptOffItsCore) {
    const cpu_set_t allowed = coresOf(0);
    std::vector<int> cores;
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &allowed)) cores.push_back(core);
    }
    if (cores.size() < 2) GTEST_SKIP() << "needs two cores";
    Image picture(4, 4);
    picture.savePng(scratchFolder() / "small.png");
    const std::string file = (scratchFolder() / "small.png").string();
    BackgroundDecoder::getInstance();

    /// What the calling thread has done so far: its waits of its own accord, and in milliseconds its processor time
    /// and its time ready for a core but kept from it by others (the thread's `schedstat`, where the system keeps one).
    struct Account {
        long waits = 0;
        double processorMs = 0, keptFromACoreMs = 0;
    };
    const auto accountSoFar = [] {
        Account account;
        rusage usage{};
        ::getrusage(RUSAGE_THREAD, &usage);
        account.waits = usage.ru_nvcsw;
        timespec time{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        account.processorMs = static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
        std::ifstream schedule("/proc/thread-self/schedstat");
        long long onACore = 0, kept = 0;
        if (schedule >> onACore >> kept) account.keptFromACoreMs = static_cast<double>(kept) / 1e6;
        return account;
    };
    using Clock = std::chrono::steady_clock;
    // A frame: it asks for a picture, hurries it, and takes what came in.
    const auto frame = [&file] {
        auto& decoder = BackgroundDecoder::getInstance();
        decoder.hurry(decoder.decode(file, {}, [](DecodedPicture, const std::string&) {}));
        Inbox::drain();
    };
    // On one core: a thread of the ordinary priority that never sleeps, the decoding threads, and threads of their
    // priority that post to the inbox all the time. A frame would wait only for one of them put aside in the middle
    // of a post, which happens about as often as they are put aside: as often as the decoding threads, who are three.
    constexpr int POSTERS = 3;
    std::atomic<bool> done{false};
    std::atomic<int> lowered{0};
    std::jthread hog([&done, core = cores[1]] {
        pin(::gettid(), core);
        while (!done) {
        }
    });
    std::vector<std::jthread> posters;
    posters.reserve(POSTERS);
    for (int i = 0; i < POSTERS; ++i) {
        posters.emplace_back([&done, &lowered, core = cores[1], sender = Inbox::sender()] {
            pin(::gettid(), core);
            behindTheFrame::lowerThisThread();
            ++lowered;
            while (!done) sender.post([] {});
        });
    }
    // The threads lower themselves when they first run, which on a busy machine may be long after they start: every
    // lowered one is put on the busy core once they all are, and again before each round.
    const auto lowerOnesOnTheBusyCore = [core = cores[1]] {
        for (const auto& [thread, priority] : theOtherThreads()) {
            if (priority == 19) pin(thread, core);
        }
    };
    // Bounded only so that a decoder that never lowers its threads fails rather than hangs.
    const auto startedBy = Clock::now() + std::chrono::minutes(5);
    const auto allLowered = [&] {
        return lowered == POSTERS && !decodingThreads("decode ahead").empty() &&
               !decodingThreads("decode loads").empty();
    };
    while (!allLowered() && Clock::now() < startedBy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!allLowered()) {
        done = true;
        FAIL() << "the posters and the decoding threads behind the frame never lowered themselves";
    }
    lowerOnesOnTheBusyCore();

    // The frames, on the other core. The first of a new thread fill its caches of the allocator, whose lock the
    // thread that posts takes too under the sanitizers: they are not judged. Then 1,200 frames, however slowly a busy
    // machine lets them come (enough that the few that the allocator holds up are told from the one in a hundred that
    // a lock of ours would). A frame's own work takes at most some 6 ms of processor time under the sanitizers, at a
    // load of 70 as alone.
    constexpr int FRAMES = 1200;
    constexpr double SLOW_FRAME_MS = 20;
    // The frames' waits of their own accord, in all. Without a fault, only the few that the allocator holds up (see
    // below): 4 frames of 1,200 waited 486 ms in all, the longest 300 ms, beside a full test run on eight jobs. The
    // inbox's mutex put back: 0.5 s alone, in 28 to 42 frames, which their count tells; beside busy loops 64 s, in 7
    // frames, the longest 21 s, which only this sum tells. A bound between the two, far from both.
    constexpr double MOST_WAITED_MS = FRAMES * 2.0;
    int framesThatWaited = 0, slowFrames = 0;
    long waits = 0;
    double longest = 0, waitedMs = 0, longestWaitMs = 0, keptFromACoreMs = 0, wallMs = 0;
    std::thread([&] {
        pin(::gettid(), cores[0]);
        for (int i = 0; i < 20; ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Up to three rounds, the last judged: how many frames meet the allocator's waits, or a core that the
        // machine's host takes away for a while, is a matter of chance; a lock of ours holds up every round.
        const auto judged = [&] {
            return framesThatWaited <= FRAMES / 100 && waitedMs <= MOST_WAITED_MS && slowFrames <= FRAMES / 100;
        };
        for (int round = 0; round < 3 && (round == 0 || !judged()); ++round) {
            framesThatWaited = slowFrames = 0;
            waits = 0;
            longest = waitedMs = longestWaitMs = keptFromACoreMs = wallMs = 0;
            lowerOnesOnTheBusyCore();
            for (int each = 0; each < FRAMES; ++each) {
                const Account before = accountSoFar();
                const auto start = Clock::now();
                frame();
                const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                const Account after = accountSoFar();
                const double took = after.processorMs - before.processorMs;
                const double kept = after.keptFromACoreMs - before.keptFromACoreMs;
                const long waited = after.waits - before.waits;
                waits += waited;
                if (waited != 0) ++framesThatWaited;
                if (took >= SLOW_FRAME_MS) ++slowFrames;
                longest = std::max(longest, took);
                // What is left of its wall time once its time on a core and its wait for one are taken out: the
                // time that it spent waiting of its own accord (the accounts' own reading falls in it too).
                const double ownWait = std::max(wall - took - kept, 0.0);
                waitedMs += ownWait;
                longestWaitMs = std::max(longestWaitMs, ownWait);
                keptFromACoreMs += kept;
                wallMs += wall;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }).join();
    done = true;
    for (const auto& [thread, priority] : theOtherThreads()) {
        if (priority == 19) ::sched_setaffinity(thread, sizeof allowed, &allowed);
    }
    const std::string account = fmt::format(
        "; of the frames' {:.0f} ms, {:.0f} waiting of their own accord (the longest wait {:.0f}) and {:.0f} kept from "
        "a core by others",
        wallMs, waitedMs, longestWaitMs, keptFromACoreMs);
    // Memory that the threads that post take and the frame gives back passes now and then under a lock of the
    // sanitizers' allocator or of the system's, which a lowered thread may hold: one or two frames in 1,300 waited for
    // it at a load of 15, up to 6 in 600 at a load of 30 (waits of 1 to 300 ms, as long as for a lock of ours). The
    // inbox's mutex put back kept 28 to 42 of about 1,300 waiting at a load of 15.
    EXPECT_LE(framesThatWaited, FRAMES / 100) << waits << " waits in " << FRAMES << " frames" << account;
    // Beside busy loops a thread kept off its core holds a lock of ours for seconds at a time, and fewer frames meet
    // it: their waits' time tells it where their count does not.
    EXPECT_LE(waitedMs, MOST_WAITED_MS) << framesThatWaited << " frames waited" << account;
    // A lock of ours that spins holds up every frame that meets a thread put aside in the middle of a post (a spin lock
    // in the inbox's place: 11 frames of 600 at 20 ms or more, the longest 728 ms, at a load of 78); what now and then
    // holds up a frame inside the kernel or the machine's host holds up one.
    EXPECT_LE(slowFrames, FRAMES / 100) << "frames of " << SLOW_FRAME_MS << " ms of processor time or more in "
                                        << FRAMES << ", the longest " << longest << " ms" << account;
}

namespace {

/// A picture's file that holds up the thread that reads it, whatever the scheduler does: a named pipe, which a reader
/// opens only once something opens it for writing, and reads from only once something is written.
class HeldFile {
public:
    explicit HeldFile(std::filesystem::path path) : path_(std::move(path)) {
        if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("cannot make " + path_.string());
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile() { letGo(); }
    const std::filesystem::path& path() const { return path_; }
    /// Whether a thread has opened the file: it is then held reading until let go.
    bool opened() {
        if (writer_ < 0) writer_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        return writer_ >= 0;
    }
    /// Gives the thread that has opened the file these bytes to read, as fast as it reads them, waiting up to 10 s:
    /// whether it took them all into the pipe.
    bool feed(std::string_view bytes) {
        // A reader that stops reading makes the write fail, not the process end.
        std::signal(SIGPIPE, SIG_IGN);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!bytes.empty() && opened() && std::chrono::steady_clock::now() < until) {
            const ssize_t written = ::write(writer_, bytes.data(), bytes.size());
            if (written > 0) {
                bytes.remove_prefix(static_cast<size_t>(written));
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return bytes.empty();
    }
    /// Lets a thread that reads the file, or waits to open it, go on: it reads nothing. One that opens it later is
    /// held again.
    void letGo() {
        if (writer_ >= 0) ::close(std::exchange(writer_, -1));
        if (const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) ::close(writer);
    }

private:
    std::filesystem::path path_;
    int writer_ = -1;
};

/// The threads behind the frame, once they have named themselves.
std::vector<pid_t> threadsBehindTheFrame() {
    // Threads just started (after a fork, say) name themselves one by one: one not yet named would take a job free.
    const size_t count = BackgroundDecoder::getInstance().getThreadsAhead();
    std::vector<pid_t> ahead;
    for (int wait = 0; ahead.size() < count && wait < 2500; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ahead = decodingThreads("decode ahead");
    }
    return ahead;
}

/// Whether a thread has opened each of the files, waiting for it up to 5 s.
bool openedByThreads(const std::vector<std::unique_ptr<HeldFile>>& held) {
    const auto opened = [&held] { return std::ranges::all_of(held, [](const auto& file) { return file->opened(); }); };
    for (int wait = 0; !opened() && wait < 5000; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return opened();
}

/// Every thread behind the frame held on a file of its own, as one kept off its core is, each job cancelled once taken
/// so that nothing but those threads reads them: they stay held until let go. None where a thread took none.
std::vector<std::unique_ptr<HeldFile>> holdTheThreadsBehindTheFrame() {
    auto& decoder = BackgroundDecoder::getInstance();
    std::vector<std::unique_ptr<HeldFile>> held;
    std::vector<BackgroundDecoder::JobPtr> jobs;
    for (size_t i = 0, count = threadsBehindTheFrame().size(); i < count; ++i) {
        held.push_back(std::make_unique<HeldFile>(scratchFolder() / fmt::format("held{}.png", i)));
        jobs.push_back(decoder.decode(held.back()->path().string(), {}, {}));
    }
    if (held.empty() || !openedByThreads(held)) return {};
    for (const auto& job : jobs) BackgroundDecoder::cancel(job);
    return held;
}

}  // namespace

// On a core that a thread of the ordinary priority never leaves, a thread behind the frame gets about 1.5 % of it: a
// picture that a shown frame waits for must not be decoded there, nor wait behind the pictures asked for ahead. The
// pictures asked for ahead are held on named pipes, so that none of them is answered first however long the scheduler
// lets the threads behind the frame run: only a lane that waited behind them, or a hurried picture left with them,
// would answer fewer than two.
TEST_F(EngineDrawingTest, APictureThatAShownFrameWaitsForIsDecodedBeforeThoseAskedForAheadAndAtTheFramesPriority) {
    // Small enough that the sanitizers' allocator hands out its pixels from a thread's own cache: a large block is
    // taken under one lock of the whole process, which a thread behind the frame, kept off its core, may hold.
    constexpr int SIDE = 160;
    Image noise(SIDE, SIDE);
    uint32_t seed = 12345;
    for (uint8_t& byte : noise.bytes) byte = static_cast<uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
    const std::string file = (scratchFolder() / "noise.png").string();
    noise.savePng(file);
    std::vector<std::unique_ptr<HeldFile>> held;
    held.reserve(6);
    for (int i = 0; i < 6; ++i)
        held.push_back(std::make_unique<HeldFile>(scratchFolder() / fmt::format("held{}.png", i)));
    auto& decoder = BackgroundDecoder::getInstance();
    std::vector<pid_t> now, ahead;
    // Threads just started name and lower themselves one by one as they begin: those not yet named would decode
    // unpinned.
    for (int wait = 0;
         (now.size() < decoder.getThreadsNow() || ahead.size() < decoder.getThreadsAhead()) && wait < 2500; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        now = decodingThreads("decode now"), ahead = decodingThreads("decode ahead");
    }
    ASSERT_FALSE(now.empty());
    ASSERT_FALSE(ahead.empty());
    for (const auto& [thread, priority] : theOtherThreads()) {
        if (contains(now, thread)) EXPECT_EQ(priority, behindTheFrame::priorityOfThisThread());
        if (contains(ahead, thread)) EXPECT_EQ(priority, 19);
    }

    const cpu_set_t allowed = coresOf(0);
    int core = 0;
    while (!CPU_ISSET(core, &allowed)) ++core;
    std::atomic<bool> stop{false};
    std::jthread hog([&stop, core] {
        pin(::gettid(), core);
        while (!stop) {
        }
    });
    for (const pid_t thread : now) pin(thread, core);
    for (const pid_t thread : ahead) pin(thread, core);

    // Pictures asked for ahead, the first of them begun behind the frame and then hurried; then one asked for now.
    std::vector<std::string> answers;
    std::vector<BackgroundDecoder::JobPtr> jobs;
    const auto ask = [&](const std::string& picture, const std::string& name, bool urgent) {
        jobs.push_back(
            decoder.decode(picture, {.urgent = urgent}, [&answers, name](DecodedPicture decoded, const std::string&) {
                answers.push_back(decoded.pixels.width == SIDE ? name : name + " (not decoded)");
            }));
        return jobs.back();
    };
    HeldFile& begunFile = *held.front();
    const auto begun = ask(begunFile.path().string(), "begun ahead, hurried", false);
    for (size_t i = 1; i < held.size(); ++i) ask(held[i]->path().string(), "ahead", false);
    for (int wait = 0; !begunFile.opened() && wait < 5000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(begun->taken, DecodingJob::BEHIND);
    // The thread behind the frame reads the pipe; the frame's lane finds the picture in its place.
    std::filesystem::copy_file(file, scratchFolder() / "begun.png");
    std::filesystem::rename(scratchFolder() / "begun.png", begunFile.path());
    decoder.hurry(begun);
    ask(file, "now", true);
    const auto start = std::chrono::steady_clock::now();
    while (answers.size() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Inbox::drain();
    }
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    stop = true;
    for (const pid_t thread : now) ::sched_setaffinity(thread, sizeof allowed, &allowed);
    for (const pid_t thread : ahead) ::sched_setaffinity(thread, sizeof allowed, &allowed);
    for (const auto& job : jobs) BackgroundDecoder::cancel(job);
    // A thread that took a job before it was cancelled may open its pipe only now.
    for (int wait = 0; !decoder.idle() && wait < 5000; ++wait) {
        for (const auto& pipe : held) pipe->letGo();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(decoder.idle());
    std::ranges::sort(answers);
    EXPECT_EQ(answers, (std::vector<std::string>{"begun ahead, hurried", "now"})) << "the first two answers";
    EXPECT_LT(waited, 3.0) << "seconds";
}

// A figure's sheet loaded in the background waits behind what the loads' thread reads first, a large picture that
// takes it far longer than the sheet takes at the frame's priority; hurried, the sheet is decoded there, and the loads'
// thread, when it comes to it, passes it over. The sheet's file is a pipe by then, which a second decoding would open.
TEST_F(EngineDrawingTest, ASheetLoadedInTheBackgroundAndHurriedIsDecodedOnce) {
    stage.openWindow("test");
    auto& decoder = BackgroundDecoder::getInstance();
    const size_t decodingsBefore = decoder.getDecodings();
    constexpr int SIDE = 2048;
    Image noise(SIDE, SIDE);
    uint32_t seed = 12345;
    for (uint8_t& byte : noise.bytes) byte = static_cast<uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
    noise.savePng(scratchFolder() / "first.png");
    std::filesystem::copy_file(scratchFolder() / "quarters.png", scratchFolder() / "sheet.png");
    TexturePtr first, sheet;
    textures.addImageAsync("first.png", root, [&](TexturePtr texture) { first = std::move(texture); });
    textures.addImageAsync("sheet.png", root, [&](TexturePtr texture) { sheet = std::move(texture); });
    ASSERT_TRUE(textures.hurry("sheet.png"));
    for (int waited = 0; !sheet && waited < 5000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stage.tick(0);
    }
    ASSERT_TRUE(sheet) << "the hurried sheet waited behind the first load";
    ASSERT_FALSE(first) << "the first load took longer than the hurried sheet";
    std::filesystem::remove(scratchFolder() / "sheet.png");
    HeldFile again(scratchFolder() / "sheet.png");
    for (int waited = 0; textures.isDecoding() && !again.opened() && waited < 10000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(again.opened()) << "the loads' thread decoded the hurried sheet again";
    again.letGo();
    const ExpectedFailures failures;  // the sheet read empty, where it was decoded again
    for (int waited = 0; (textures.isDecoding() || !first) && waited < 10000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stage.tick(0);
    }
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getSize().width, SIDE);
    EXPECT_EQ(decoder.getDecodings() - decodingsBefore, 2u) << "the first load and the sheet, once each";
    place(Sprite::create(SpriteFrame::whole(sheet)));
    stage.tick(0);
    EXPECT_EQ(lookAtQuarters(), "RGBW");
}

// A sheet that the loads' thread has begun when a frame hurries it is left by that thread between two reads, and a
// thread of the frame's lane goes on with it from there: the sheet is read from its file once. The sheet comes through
// a pipe, in parts: the loads' thread has read its first part when it is hurried, while every thread of the frame's
// lane is held by a picture of its own; once the sheet is left, its file is a second pipe, which a second decoding
// would open.
TEST_F(EngineDrawingTest, ASheetThatTheLoadsThreadHasBegunIsLeftToTheFramesLaneAndDecodedOnce) {
    auto& decoder = BackgroundDecoder::getInstance();
    const size_t decodingsBefore = decoder.getDecodings();
    Image noise(128, 256);
    uint32_t seed = 54321;
    for (uint8_t& byte : noise.bytes) byte = static_cast<uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
    noise.savePng(scratchFolder() / "noise.png");
    const std::string bytes = files::read(scratchFolder() / "noise.png").value_or("");
    ASSERT_GT(bytes.size(), size_t{100'000}) << "the noise is not compressed";
    const std::filesystem::path sheetPath = scratchFolder() / "sheet.png";
    auto sheetPipe = std::make_unique<HeldFile>(sheetPath);  // closed once the sheet is decoded

    std::vector<std::string> answers;
    Image sheet;
    const auto sheetJob = decoder.decode(sheetPath.string(), {.load = true}, [&](DecodedPicture decoded, auto& error) {
        answers.push_back(error.empty() ? "sheet" : "sheet failed: " + error);
        sheet = std::move(decoded.pixels);
    });
    const size_t threadsNow = decoder.getThreadsNow();
    std::vector<std::unique_ptr<HeldFile>> heldNow;
    for (size_t i = 0; i < threadsNow; ++i) {
        heldNow.push_back(std::make_unique<HeldFile>(scratchFolder() / fmt::format("now{}.png", i)));
        decoder.decode(heldNow.back()->path().string(), {.urgent = true},
                       [&](DecodedPicture, const std::string&) { answers.push_back("held now"); });
    }
    for (int wait = 0; !sheetPipe->opened() && wait < 5000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(sheetPipe->opened() && openedByThreads(heldNow)) << "each lane's threads took their pictures";
    EXPECT_EQ(sheetJob->taken, DecodingJob::BEHIND);
    ASSERT_TRUE(sheetPipe->feed(std::string_view(bytes).substr(0, 40'000)));
    decoder.hurry(sheetJob);
    // More than the rows that it is reading as it is hurried, but for the pipe's room.
    ASSERT_TRUE(sheetPipe->feed(std::string_view(bytes).substr(40'000, 20'000)));
    for (int wait = 0; !sheetJob->left && wait < 10000; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(sheetJob->left) << "the loads' thread left the hurried sheet";

    // The sheet's file now stands for a second decoding; the frame's lane, let go, goes on with the first once the
    // pictures that held it are answered.
    std::filesystem::rename(sheetPath, scratchFolder() / "sheet being read");
    HeldFile again(sheetPath);
    for (const auto& held : heldNow) held->letGo();
    const auto start = std::chrono::steady_clock::now();
    const auto waitFor = [&](size_t count) {
        while (answers.size() < count && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Inbox::drain();
        }
    };
    waitFor(threadsNow);
    EXPECT_TRUE(sheetPipe->feed(std::string_view(bytes).substr(60'000)));
    waitFor(threadsNow + 1);
    EXPECT_FALSE(again.opened()) << "the sheet was decoded again";
    again.letGo();
    sheetPipe.reset();
    for (int wait = 0; !decoder.idle() && wait < 5000; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::vector<std::string> expected(threadsNow, "held now");
    expected.push_back("sheet");
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(decoder.getDecodings() - decodingsBefore, threadsNow + 1) << "the held pictures and the sheet, once each";
    EXPECT_EQ(sheet.width, noise.width);
    EXPECT_TRUE(sheet.bytes == noise.bytes) << "the sheet as its file";
}

// A large JPEG that a shown frame waits for, handed over converted for a canvas in software, has its later rows offered
// to the other threads of the frame's lane, which read them into its words while its thread reads the rows before:
// handed over whole, the same words as the picture converted, and counted as one decoding. One cancelled as it is read
// has its later rows stopped or taken back before its words go (the sanitizers would see them written after).
TEST_F(EngineDrawingTest, ALargeJpegThatAShownFrameWaitsForIsReadInTwoPartsAndHandedOverWhole) {
    auto& decoder = BackgroundDecoder::getInstance();
    decoder.setConvertingForSoftware(true);
    Image pattern(1024, 640);
    for (int y = 0; y < pattern.height; ++y) {
        for (int x = 0; x < pattern.width; ++x) {
            uint8_t* pixel = pattern.at(x, y);
            pixel[0] = static_cast<uint8_t>(x * 3 + y);
            pixel[1] = static_cast<uint8_t>(y * 5);
            pixel[2] = static_cast<uint8_t>((x ^ y) * 7);
            pixel[3] = 255;
        }
    }
    const std::string file = (scratchFolder() / "backdrop.jpg").string();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pattern.bytes.data(), pattern.width, pattern.height, 32,
                                                              pattern.width * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    ASSERT_EQ(IMG_SaveJPG(surface, file.c_str(), 90), 0);
    SDL_FreeSurface(surface);
    const SoftwarePicture whole(Image::load(file));

    const size_t decodingsBefore = decoder.getDecodings();
    SoftwarePicture converted;
    int answers = 0;
    decoder.decode(file, {.urgent = true, .mayConvert = true}, [&](DecodedPicture decoded, const std::string& error) {
        EXPECT_EQ(error, "");
        converted = std::move(decoded.converted);
        ++answers;
    });
    for (int wait = 0; answers == 0 && wait < 5000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Inbox::drain();
    }
    ASSERT_EQ(answers, 1);
    EXPECT_EQ(decoder.getDecodings() - decodingsBefore, 1u);
    ASSERT_EQ(converted.getWidth(), whole.getWidth());
    ASSERT_EQ(converted.getHeight(), whole.getHeight());
    int rowsAlike = 0;
    for (int y = 0; y < whole.getHeight(); ++y) {
        rowsAlike += std::equal(whole.row(y), whole.row(y) + whole.getWidth(), converted.row(y)) &&
                     std::equal(whole.coverage().row(y), whole.coverage().row(y) + whole.coverage().stride,
                                converted.coverage().row(y));
    }
    EXPECT_EQ(rowsAlike, whole.getHeight());

    for (const int readFor : {0, 1, 2}) {
        const auto job = decoder.decode(file, {.urgent = true, .mayConvert = true},
                                        [](DecodedPicture, const std::string&) { ADD_FAILURE() << "answered"; });
        std::this_thread::sleep_for(std::chrono::microseconds(300 * readFor));
        BackgroundDecoder::cancel(job);
    }
    for (int wait = 0; !decoder.idle() && wait < 5000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Inbox::drain();
    EXPECT_TRUE(decoder.idle());
    decoder.setConvertingForSoftware(false);
}

TEST_F(EngineDrawingTest, APictureDecodedAheadAndPutFirstIsTakenBeforeThoseQueuedBeforeIt) {
    auto& decoder = BackgroundDecoder::getInstance();
    const std::vector<pid_t> ahead = threadsBehindTheFrame();
    ASSERT_FALSE(ahead.empty());
    // Every thread behind the frame held on a file of its own; then two pictures queued, and a third put first.
    std::vector<std::unique_ptr<HeldFile>> held;
    std::vector<std::string> answers;
    std::vector<BackgroundDecoder::JobPtr> jobs;
    const auto ask = [&](const std::filesystem::path& picture, const std::string& name) {
        jobs.push_back(decoder.decode(
            picture.string(), {}, [&answers, name](DecodedPicture, const std::string&) { answers.push_back(name); }));
        return jobs.back();
    };
    for (size_t i = 0; i < ahead.size(); ++i) {
        held.push_back(std::make_unique<HeldFile>(scratchFolder() / fmt::format("held{}.png", i)));
        ask(held.back()->path(), "held");
    }
    ASSERT_TRUE(openedByThreads(held)) << "each thread took one";
    const std::filesystem::path picture = scratchFolder() / "quarters.png";
    ask(picture, "queued first");
    ask(picture, "queued second");
    BackgroundDecoder::putFirst(ask(picture, "put first"));

    // One thread let go takes the three in turn.
    held.front()->letGo();
    const auto start = std::chrono::steady_clock::now();
    while (answers.size() < 4 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Inbox::drain();
    }
    for (const auto& each : held) each->letGo();
    for (int wait = 0; !decoder.idle() && wait < 5000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Inbox::drain();
    }
    std::erase(answers, "held");
    EXPECT_EQ(answers, (std::vector<std::string>{"put first", "queued first", "queued second"}));
}

// On a machine busy at the ordinary priority the threads behind the frame decoded little, and the login's pages,
// offered by its screen, waited 250 frames at their tap for pictures asked for ahead half a second before. Every such
// thread is held here on a file of its own, as one kept off its core is: the frames' spare time decodes the picture
// itself.
TEST_F(EngineDrawingTest, APictureAskedForAheadIsDecodedInTheFramesSpareTimeWhileTheThreadsBehindTheFrameAreHeld) {
    prepareLargePicture(stage);
    auto& decoder = BackgroundDecoder::getInstance();
    const std::vector<std::unique_ptr<HeldFile>> held = holdTheThreadsBehindTheFrame();
    ASSERT_FALSE(held.empty()) << "each thread took one";
    const size_t before = decoder.getDecodedInSpareTime();

    ASSERT_TRUE(textures.want("large.png"));
    for (int frame = 0; frame < 100 && !textures.isReadyAhead("large.png"); ++frame) {
        stage.tick(0);
        IdleWork::getInstance().useSpareTime(IdleWork::Clock::now() + std::chrono::milliseconds(8));
    }
    EXPECT_TRUE(textures.isReadyAhead("large.png")) << "decoded and uploaded in the frames' spare time";
    EXPECT_EQ(decoder.getDecodedInSpareTime(), before + 1);
    for (const auto& each : held) each->letGo();
    for (int wait = 0; !decoder.idle() && wait < 5000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Inbox::drain();
    }
    EXPECT_TRUE(decoder.idle());
}

namespace {

/// "sheet.png" of many colours, so that a texel taken from the wrong place or smoothed with the wrong neighbour
/// shows, and its atlas "sheet.plist": four frames greyed in parts (returned), one turned, and "s/other.png".
/// Its frames lie in its first 64 x 64 pixels; a sheet wider than 128 is too large for a frame to decode itself.
std::vector<std::string> writeManyColouredSheet(int side = 64) {
    Image sheet(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Color color{static_cast<uint8_t>(x * 37 + y * 11), static_cast<uint8_t>(x * 5 + y * 53),
                              static_cast<uint8_t>(x * y * 7), static_cast<uint8_t>(128 + (x ^ y) * 2)};
            std::memcpy(sheet.at(x, y), &color, sizeof color);
        }
    }
    sheet.savePng(scratchFolder() / "sheet.png");
    files::write(scratchFolder() / "sheet.plist",
                 "<plist><dict><key>frames</key><dict>" + frameText("s/corner.png", "{{0,0},{20,20}}") +
                     frameText("s/middle.png", "{{22,22},{18,12}}") +
                     frameText("s/turned.png", "{{44,10},{12,20}}", "<key>rotated</key><true/>") +
                     frameText("s/edge.png", "{{50,44},{14,20}}") + frameText("s/other.png", "{{22,40},{20,20}}") +
                     "</dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>"
                     "</dict></plist>");
    return {"s/corner.png", "s/middle.png", "s/turned.png", "s/edge.png"};
}

int differingPixels(const Image& one, const Image& other, const PixelRect& area) {
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) count += std::memcmp(one.at(x, y), other.at(x, y), 4) != 0;
    }
    return count;
}

/// In the screenshot's rows, from the top: where `placeGreyFrames` puts those copied texel by texel, and those sampled.
constexpr PixelRect COPIED{0, 720 - 400, 1280, 400}, SAMPLED{0, 0, 1280, 720 - 400};

/// Each frame drawn grey (or plain) as it is, scaled up (smoothed, reading the ring round it), and turned (sampled
/// pixel by pixel), those sampled pixel by pixel above the others.
void placeGreyFrames(Node& root, const std::vector<std::string>& names, bool grey = true) {
    float x = 10;
    for (const std::string& name : names) {
        for (const auto& [scale, turn] : {std::pair{1.f, 0.f}, {2.7f, 0.f}, {1.3f, 33.f}}) {
            const bool sampled = turn != 0 || name == "s/turned.png";
            Sprite& sprite = root.addChild(Sprite::create("#" + name));
            sprite.setAnchorPoint(anchor::BOTTOM_LEFT);
            sprite.setPosition({x, sampled ? 450.f : 300.f});
            sprite.setScale(scale);
            sprite.setRotation(turn);
            sprite.setGrey(grey);
            x += 70;
        }
    }
}

/// Lets go of the texture's small grey copy and draws the screen again from its whole grey copy: copied, the parts
/// are the whole copy's pixels; sampled pixel by pixel, a texel's place as a fraction of one picture's side or of the
/// other's may round either way where it falls on the border of two texels.
void expectDrawnAsFromTheWholeGreyCopy(Stage& stage, Texture& texture, const Image& fromParts) {
    texture.letGoOfGreyParts();
    ASSERT_TRUE(drawAgainUntilAllShown(stage));
    EXPECT_EQ(texture.getGreyByteCount(), texture.getByteCount());
    const Image fromWhole = stage.screenshot();
    EXPECT_EQ(differingPixels(fromParts, fromWhole, COPIED), 0) << "copied otherwise than from the whole grey copy";
    EXPECT_LE(differingPixels(fromParts, fromWhole, SAMPLED), 8) << "sampled otherwise than from the whole grey copy";
}

}  // namespace

TEST_F(EngineDrawingTest, FramesDrawnGreyFromTheSmallGreyCopyOfTheirRegionsLookAsFromTheWholeGreyCopy) {
    const std::vector<std::string> inParts = writeManyColouredSheet();
    prepareLargePicture(stage);
    frames.addSpriteFrames("sheet.plist");
    std::vector<PixelRect> regions;
    for (const std::string& name : inParts) regions.push_back(SpriteFrameCache::regionOf(frames.findFrame(name)));
    placeGreyFrames(root, inParts);
    place(Sprite::create("#s/other.png"), {10, 500});  // drawn plain: the sheet is in use
    ASSERT_TRUE(drawAgainUntilAllShown(stage));
    const TexturePtr texture = frames.findFrame("s/corner.png").texture;
    ASSERT_EQ(texture, textures.getTextureForKey("sheet.png"));
    texture->letGoOfGrey();
    textures.startWanting();
    ASSERT_TRUE(textures.wantGrey("sheet.png", regions));
    ASSERT_TRUE(decodeAheadUntil(stage, [&] { return texture->getGreyParts()->find(regions.back()).has_value(); }));
    stage.tick(0);
    stage.draw();
    const Image fromParts = stage.screenshot();
    EXPECT_EQ(stage.getPicturesLeftOut(), 0);
    EXPECT_EQ(texture->getGreyByteCount(), 0u) << "no whole grey copy made";

    expectDrawnAsFromTheWholeGreyCopy(stage, *texture, fromParts);

    // A frame that the parts lack, drawn grey beside them, comes from the whole grey copy made for it.
    texture->letGoOfGrey();
    ASSERT_TRUE(textures.wantGrey("sheet.png", regions));
    ASSERT_TRUE(decodeAheadUntil(stage, [&] { return texture->getGreyParts()->find(regions.back()).has_value(); }));
    Sprite& other = place(Sprite::create("#s/other.png"), {200, 500});
    other.setGrey(true);
    ASSERT_TRUE(drawAgainUntilAllShown(stage));
    EXPECT_EQ(texture->getGreyByteCount(), texture->getByteCount());
    const Image both = stage.screenshot();
    texture->letGoOfGreyParts();
    ASSERT_TRUE(drawAgainUntilAllShown(stage));
    EXPECT_EQ(differingPixels(both, stage.screenshot(), {200, 720 - 520, 20, 20}), 0);
    EXPECT_EQ(differingPixels(both, fromParts, {200, 720 - 520, 20, 20}), 20 * 20) << "shown there";
}

// Tapped before the small grey copy of the shared atlas came in, the festival feast's goods cells waited 50 to 250
// frames on a busy machine for the whole grey copy, 8 MiB decoded on a thread, while the small one was on its way.
TEST_F(EngineDrawingTest, FramesDrawnGreyBeforeTheirSmallGreyCopyIsInWaitForItAndNotForTheWholeGreyCopy) {
    const std::vector<std::string> inParts = writeManyColouredSheet(160);
    prepareLargePicture(stage);
    frames.addSpriteFrames("sheet.plist");
    std::vector<PixelRect> regions;
    for (const std::string& name : inParts) regions.push_back(SpriteFrameCache::regionOf(frames.findFrame(name)));
    place(Sprite::create("#s/other.png"), {10, 500});  // drawn plain: the sheet is in use
    ASSERT_TRUE(drawAgainUntilAllShown(stage));
    const TexturePtr texture = frames.findFrame("s/corner.png").texture;
    textures.startWanting();
    ASSERT_TRUE(textures.wantGrey("sheet.png", regions));
    placeGreyFrames(root, inParts);
    // Its answer comes at a frame's tick, after this drawing.
    stage.draw();
    EXPECT_GT(stage.getPicturesLeftOut(), 0);
    ASSERT_TRUE(drawUntilAllShown(stage));
    EXPECT_EQ(texture->getGreyByteCount(), 0u) << "no whole grey copy made";
    ASSERT_TRUE(texture->getGreyParts()->find(regions.back()));
    expectDrawnAsFromTheWholeGreyCopy(stage, *texture, stage.screenshot());
}

TEST_F(EngineDrawingTest, APictureWantedWithAGreyCopyOfSomeFramesTakesItToTheLoadAndDrawsThemAsFromTheWholeGreyCopy) {
    const std::vector<std::string> inParts = writeManyColouredSheet();
    prepareLargePicture(stage);
    std::vector<PixelRect> regions =
        SpriteFrameCache::regionsIn("sheet.plist", {"s/corner.png", "s/middle.png", "s/none.png", "s/turned.png"});
    regions.push_back(SpriteFrameCache::regionsIn("sheet.plist", {"s/edge.png"}).at(0));
    ASSERT_EQ(regions.size(), inParts.size()) << "a frame that the atlas lacks is left out";
    textures.startWanting();
    const BackgroundDecoder& decoder = BackgroundDecoder::getInstance();
    const size_t decodingsBefore = decoder.getDecodings();
    ASSERT_TRUE(textures.wantWithGreyParts("sheet.png", regions));
    const size_t plain = TextureCache::decodedBytes("sheet.png"),
                 partsBytes = GreyParts(64, 64, regions).getByteCount();
    EXPECT_EQ(textures.getWantedBytes(), plain + partsBytes) << "decoded plain, with its parts";
    ASSERT_TRUE(decodeAheadUntil(stage, [&] { return textures.isReadyAhead("sheet.png"); }));
    EXPECT_EQ(decoder.getDecodings() - decodingsBefore, 1u) << "one decoding made the picture and its parts";

    // Loaded by a panel, it brings its parts: those drawn grey are drawn from them, and no whole grey copy is made.
    ASSERT_TRUE(frames.addSpriteFrames("sheet.plist"));
    const TexturePtr texture = textures.getTextureForKey("sheet.png");
    ASSERT_TRUE(texture->getGreyParts() && texture->getGreyParts()->find(regions.back()));
    placeGreyFrames(root, inParts);
    stage.tick(0);
    stage.draw();
    EXPECT_EQ(stage.getPicturesLeftOut(), 0);
    const Image fromParts = stage.screenshot();
    EXPECT_EQ(texture->getGreyByteCount(), 0u) << "no whole grey copy made";
    EXPECT_EQ(textures.getWantedBytes(), 0u);
    EXPECT_GE(textures.getHeldBytes(), plain + partsBytes) << "its parts counted among the pictures in use";

    expectDrawnAsFromTheWholeGreyCopy(stage, *texture, fromParts);
}

// The login screen shows seven small pictures of the shared atlas, whose whole takes 8 MiB decoded: they are drawn from
// a small plain copy of their own, and the whole is decoded only once a frame draws another of its pictures.
TEST_F(EngineDrawingTest, FramesDrawnPlainFromASmallCopyOfTheirRegionsLookAsFromTheWholePictureWhichIsNotDecoded) {
    const std::vector<std::string> inParts = writeManyColouredSheet(160);
    prepareLargePicture(stage);
    const std::vector<PixelRect> regions = SpriteFrameCache::regionsIn("sheet.plist", inParts);
    ASSERT_EQ(regions.size(), inParts.size());
    const BackgroundDecoder& decoder = BackgroundDecoder::getInstance();
    // What an earlier test left decoding is not this one's to count: on a busy machine it may end only now.
    for (int wait = 0; !decoder.idle() && wait < 5000; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const size_t decodingsBefore = decoder.getDecodings();
    ASSERT_TRUE(textures.wantInParts("sheet.png", regions));
    ASSERT_TRUE(frames.addSpriteFrames("sheet.plist"));
    const TexturePtr texture = textures.getTextureForKey("sheet.png");
    ASSERT_TRUE(texture->getPlainParts()) << "the load takes the picture wanted in parts";
    placeGreyFrames(root, inParts, false);
    // Drawn before the small copy is in, the frames wait for it rather than have the whole decoded.
    stage.draw();
    EXPECT_GT(stage.getPicturesLeftOut(), 0);
    ASSERT_TRUE(drawUntilAllShown(stage));
    const Image fromParts = stage.screenshot();
    EXPECT_TRUE(texture->awaitsDecoding()) << "the whole not decoded";
    // The file is read once for the small copy; on a busy machine the frame's lane, hurried by the frames that wait,
    // may read it once more where the thread behind the frame does not hand over its rows in time.
    const size_t readings = decoder.getDecodings() - decodingsBefore;
    EXPECT_GE(readings, 1u) << "the small copy decoded";
    EXPECT_LE(readings, 2u) << "read for the small copy only";
    EXPECT_LT(texture->getPlainParts()->getByteCount(), texture->getByteCount() / 4);
    EXPECT_GE(textures.getHeldBytes(), texture->getByteCount() + texture->getPlainParts()->getByteCount())
        << "its small copy counted with the picture in use";

    // Another of its frames has the whole decoded, and from then on all are drawn from there, as they were drawn from
    // the copy: the same pixels where copied, and within the rounding of a few where sampled.
    Sprite& other = place(Sprite::create("#s/other.png"), {200, 500});
    ASSERT_TRUE(drawAgainUntilAllShown(stage));
    EXPECT_TRUE(texture->isReady()) << "the whole decoded for it";
    other.removeFromParent();
    ASSERT_TRUE(drawAgainUntilAllShown(stage));
    const Image fromWhole = stage.screenshot();
    EXPECT_EQ(differingPixels(fromParts, fromWhole, COPIED), 0) << "copied otherwise than from the whole";
    EXPECT_LE(differingPixels(fromParts, fromWhole, SAMPLED), 8) << "sampled otherwise than from the whole";
}

// Wanted plain first, its decoding queued behind pictures that hold every thread behind the frame: wanted then with
// parts, the queued decoding makes both, and the file is decoded once.
TEST_F(EngineDrawingTest, APictureWantedPlainAndThenWithAGreyCopyOfSomeFramesIsDecodedOnceForBoth) {
    writeManyColouredSheet();
    prepareLargePicture(stage);
    const std::vector<PixelRect> regions = SpriteFrameCache::regionsIn("sheet.plist", {"s/corner.png", "s/edge.png"});
    auto& decoder = BackgroundDecoder::getInstance();
    const std::vector<pid_t> ahead = threadsBehindTheFrame();
    ASSERT_FALSE(ahead.empty());
    std::vector<std::unique_ptr<HeldFile>> held;
    for (size_t i = 0; i < ahead.size(); ++i) {
        held.push_back(std::make_unique<HeldFile>(scratchFolder() / fmt::format("held{}.png", i)));
        decoder.decode(held.back()->path().string(), {}, [](DecodedPicture, const std::string&) {});
    }
    ASSERT_TRUE(openedByThreads(held)) << "each thread took one";
    const size_t decodingsBefore = decoder.getDecodings();

    textures.startWanting();
    ASSERT_TRUE(textures.want("sheet.png"));
    ASSERT_TRUE(textures.wantWithGreyParts("sheet.png", regions));
    EXPECT_EQ(textures.getWantedBytes(),
              TextureCache::decodedBytes("sheet.png") + GreyParts(64, 64, regions).getByteCount());
    for (const auto& each : held) each->letGo();
    ASSERT_TRUE(decodeAheadUntil(stage, [&] { return textures.isReadyAhead("sheet.png"); }));
    // The held files were counted as their threads began them.
    EXPECT_EQ(decoder.getDecodings() - decodingsBefore, 1u) << "the picture decoded once";

    ASSERT_TRUE(frames.addSpriteFrames("sheet.plist"));
    const TexturePtr texture = textures.getTextureForKey("sheet.png");
    ASSERT_TRUE(texture->getGreyParts());
    for (const PixelRect& region : regions) EXPECT_TRUE(texture->getGreyParts()->find(region)) << "its parts are in";
}

// Beside busy loops a large atlas read whole in the frames' spare time took 15 to 30 ms more there, converted for the
// canvas in one step, and the next frame came late by as much. It is converted as it was read, 32 KiB of pixels a
// step: 512 wide, 16 rows, of the picture's 128.
TEST_F(EngineDrawingTest, APictureReadInTheFramesSpareTimeIsConvertedAFewRowsAStepAndDrawsAsOneDecodedInTheFrame) {
    prepareLargePicture(stage);
    constexpr int WIDTH = 512, HEIGHT = 128, ROWS_A_STEP = 16;
    // Each row its own colours and coverage, so that a row converted twice or not at all, or out of place, shows.
    Image bands(WIDTH, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const uint8_t pixel[4] = {static_cast<uint8_t>(y * 2), static_cast<uint8_t>(x / 2),
                                      static_cast<uint8_t>(255 - y), static_cast<uint8_t>(y % 3 == 0 ? 255 : 64 + y)};
            std::memcpy(bands.at(x, y), pixel, sizeof pixel);
        }
    }
    bands.savePng(scratchFolder() / "spare.png");
    bands.savePng(scratchFolder() / "inFrame.png");
    auto& decoder = BackgroundDecoder::getInstance();
    const std::vector<std::unique_ptr<HeldFile>> held = holdTheThreadsBehindTheFrame();
    ASSERT_FALSE(held.empty()) << "each thread took one";

    const size_t decodedBefore = decoder.getDecodedInSpareTime(), stepsBefore = decoder.getSteps();
    ASSERT_TRUE(textures.want("spare.png"));
    for (int step = 0; step < 1000 && decoder.getDecodedInSpareTime() == decodedBefore; ++step)
        IdleWork::getInstance().useSteps(1);
    ASSERT_EQ(decoder.getDecodedInSpareTime(), decodedBefore + 1);
    EXPECT_GE(decoder.getSteps() - stepsBefore, size_t{2 * HEIGHT / ROWS_A_STEP}) << "read and converted by rows";
    ASSERT_TRUE(decodeAheadUntil(stage, [&] { return textures.isReadyAhead("spare.png"); }));
    for (const auto& each : held) each->letGo();

    place(Sprite::create("spare.png"));
    ASSERT_TRUE(drawUntilAllShown(stage));
    const Image fromSpareTime = stage.screenshot();
    root.removeAllChildren();
    stage.setDecodingInBackground(false);
    place(Sprite::create("inFrame.png"));
    ASSERT_TRUE(drawUntilAllShown(stage));
    EXPECT_EQ(differingPixels(fromSpareTime, stage.screenshot(), {0, 0, fromSpareTime.width, fromSpareTime.height}), 0);
    for (int wait = 0; !decoder.idle() && wait < 5000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Inbox::drain();
    }
}
