// Frames drawn grey or plain from small copies of their regions, which look as drawn from the whole picture.

#include <thread>

#include <unistd.h>

#include "base/Inbox.h"
#include "engine/DecodingAhead.h"
#include "engine/DrawingFixture.h"
#include "engine/GreyParts.h"
#include "engine/HeldFiles.h"
#include "engine/IdleWork.h"
#include "engine/files/BackgroundDecoder.h"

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
