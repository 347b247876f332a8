// Pictures decoded in the background before a frame shows them, within the room that those in use leave.

#include <filesystem>

#include "engine/DecodingAhead.h"
#include "engine/DrawingFixture.h"
#include "engine/IdleWork.h"
#include "engine/TexturePage.h"
#include "engine/TexturePictures.h"

namespace {

/// What a crowd 5,000 wide leaves beside nothing else: 5.6 MiB.
constexpr size_t CROWD_ROOM = (120 << 20) - 4 * 6000 * 5000;
/// Of the room for wants, what only small loose pictures take.
constexpr size_t SMALL_PICTURES_ROOM = 2 << 20;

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

// A record of a held picture that nobody holds and nothing has decoded (one made for a small copy of its parts, or
// left by a page that let its rows go) was taken for the picture held: no round of wants decoded it again, and its
// next load drew it undecoded, left out of its frames while a thread decoded it (the toasts' backdrop, every toast
// after the first).
TEST_F(EngineDrawingTest, AHeldPictureWhoseRecordNobodyDecodedIsDecodedAheadAgainAtTheNextRound) {
    prepareLargePicture(stage);
    textures.holdAhead("large.png");
    ASSERT_TRUE(decodeAheadUntil(stage, [&] { return textures.isReadyHeldAhead("large.png"); }));
    textures.addImage("large.png");  // taken by a load that let it go
    textures.removeTextureForKey("large.png");
    ASSERT_TRUE(textures.wantInParts("large.png", {{0, 0, 8, 8}}));
    ASSERT_FALSE(textures.getTextureForKey("large.png")->isReady());

    textures.startWanting();
    EXPECT_TRUE(decodeAheadUntil(stage, [&] { return textures.isReadyHeldAhead("large.png"); }));
    EXPECT_TRUE(textures.addImage("large.png")->isReady()) << "its next load draws it at once";
    textures.stopHoldingAhead("large.png");
}

// A screen that places its windows by a picture's size asks for it in each frame that it arranges them: a picture
// that the cache holds is measured by its texture, and its file is neither looked for nor read again.
TEST_F(EngineDrawingTest, APictureTheCacheHoldsIsMeasuredWithoutItsFileAndOneItLacksFromItsHeader) {
    prepareLargePicture(stage);
    Image(30, 20).savePng(scratchFolder() / "small.png");
    EXPECT_EQ(TextureCache::pictureSize("small.png"), (Size{30, 20})) << "unknown to the cache: read from its header";
    EXPECT_EQ(textures.getTextureForKey("small.png"), nullptr) << "and not recorded";
    textures.holdAhead("large.png");
    ASSERT_TRUE(decodeAheadUntil(stage, [&] { return textures.isReadyHeldAhead("large.png"); }));
    const TexturePtr inUse = textures.addImage("small.png");
    std::filesystem::remove(scratchFolder() / "large.png");
    std::filesystem::remove(scratchFolder() / "small.png");

    EXPECT_EQ(TextureCache::pictureSize("large.png"), (Size{200, 200})) << "held ahead";
    EXPECT_EQ(TextureCache::pictureSize("small.png"), (Size{30, 20})) << "in use";
    EXPECT_TRUE(textures.isReadyHeldAhead("large.png")) << "measured, not taken";
    EXPECT_EQ(TextureCache::pictureSize("gone.png"), Size{});
    textures.stopHoldingAhead("large.png");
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
