// The shared pages that pictures are packed onto: one call for a page, slots freed and taken again, sheets' frames
// and figures' groups, pages that grow and shrink, and what the caches count of them.
#include <filesystem>

#include "base/Utf8.h"
#include "engine/BlurredBackdrop.h"
#include "engine/DrawingFixture.h"
#include "engine/TexturePage.h"
#include "engine/TexturePictures.h"
#include "engine/text/GlyphAtlas.h"
#include "support/Heap.h"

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

TEST_F(EngineDrawingTest, ADamagedPictureOnAPageShowsNothingInTheSlotThatAnotherPictureLeft) {
    files::write(scratchFolder() / "cut.png", files::read(scratchFolder() / "quarters.png").value().substr(0, 50));
    const auto shared = [&](const char* file) {
        auto texture = std::make_shared<Texture>((scratchFolder() / file).string(), 40, 40);
        texture->allowSharing(PagePool::Pictures);
        return Sprite::create(SpriteFrame::whole(texture));
    };
    const std::vector<Vec2> both = {{10, 30}, {30, 30}, {10, 10}, {30, 10}, {50, 30}, {70, 30}, {50, 10}, {70, 10}};
    place(shared("quarters.png"));
    auto& gone = place(shared("quarters.png"), {40, 0});
    EXPECT_EQ(look(both), "RGBWRGBW");
    gone.removeFromParent();
    pass(0.1f);

    // The damaged one takes the slot that the second left, whose pixels are still on the page.
    ExpectedFailures failures;
    place(shared("cut.png"), {40, 0});
    EXPECT_EQ(look(both), "RGBW....");
    EXPECT_EQ(look(both), "RGBW....");
    EXPECT_EQ(failures.collected.size(), 1u);
    EXPECT_TRUE(failures.mention("cut.png"));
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

TEST_F(EngineDrawingTest, AnEffectDrawnByItselfStaysSoWhenAPageWouldTakeItLater) {
    std::filesystem::copy_file(scratchFolder() / "quarters.png", scratchFolder() / "effect.png");
    const auto effect = std::make_shared<Texture>((scratchFolder() / "effect.png").string(), 40, 40);
    effect->allowSharing(PagePool::Effects);
    place(Sprite::create(SpriteFrame::whole(effect)));
    EXPECT_EQ(lookAtNextFrame({{10, 30}, {30, 30}, {10, 10}, {30, 10}}), "RGBW") << "no figures' page to join yet";
    EXPECT_FALSE(effect->maySharePage());

    // A figure opens a page with room for it, and the next frame of its sheet offers it again. Moving it there would
    // decode its file once more, in the frame that draws it from the page: the file is gone, which would be named.
    const auto figure = std::make_shared<Texture>((scratchFolder() / "quarters.png").string(), 40, 40);
    figure->allowSharing(PagePool::Figures);
    place(Sprite::create(SpriteFrame::whole(figure)), {100, 0});
    EXPECT_EQ(lookAtNextFrame({{130, 10}}), "W");
    ASSERT_TRUE(figure->getPage());
    std::filesystem::remove(scratchFolder() / "effect.png");
    effect->allowSharing(PagePool::Effects);
    EXPECT_EQ(lookAtNextFrame({{10, 30}, {30, 30}, {10, 10}, {30, 10}, {130, 10}}), "RGBWW");
    EXPECT_FALSE(effect->maySharePage());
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

namespace {

/// A copy of "quarters.png" by that name, as a sheet of four frames of 20 x 20.
TexturePtr quartersSheet(const char* name) {
    std::filesystem::copy_file(scratchFolder() / "quarters.png", scratchFolder() / name);
    return std::make_shared<Texture>((scratchFolder() / name).string(), 40, 40);
}

std::unique_ptr<Sprite> quarter(const TexturePtr& sheet, float x, float y) {
    return Sprite::create(SpriteFrame{.texture = sheet, .rect = {x, y, 20, 20}, .size = {20, 20}});
}

}  // namespace

TEST_F(EngineDrawingTest, RegionsSharedLaterJoinThePageFromPixelsKeptForThemAndDrawAsTheWholeSheetDoes) {
    const auto sheetOf = quartersSheet;
    const auto part = quarter;
    const std::vector<PixelRect> green{{20, 0, 20, 20}}, blue{{0, 20, 20, 20}}, red{{0, 0, 20, 20}};
    const auto sheet = sheetOf("growing.png");
    sheet->allowSharing(PagePool::Figures, green, {blue[0], red[0], green[0]});
    place(part(sheet, 20, 0), {0, 700});
    EXPECT_EQ(look({{10, 710}}), "G");
    ASSERT_TRUE(sheet->getPage());
    EXPECT_EQ(sheet->getKeptForPageBytes(), 40 * 40 * 4) << "for the regions yet to come";
    EXPECT_GT(TexturePage::getHeldBytes(), 40 * 40 * 4) << "counted with the frame pasted";
    EXPECT_FALSE(sheet->getPage()->offsetOf(*sheet, {0, 20}));

    // Its file gone, what comes later is pasted from the pixels kept: a decoding would be named as a failure.
    std::filesystem::remove(scratchFolder() / "growing.png");
    // Drawn grey, which a page never is, it is drawn by itself: its copy is made from those pixels too.
    Sprite& grey = place(part(sheet, 20, 0), {120, 700});
    grey.setGrey(true);
    EXPECT_EQ(look({{130, 710}}), "?");
    grey.removeFromParent();
    sheet->shareAlso(blue);
    place(part(sheet, 0, 20), {40, 700});
    EXPECT_EQ(look({{10, 710}, {50, 710}}), "GB");
    EXPECT_TRUE(sheet->getPage()->offsetOf(*sheet, {0, 20}));
    EXPECT_EQ(sheet->getKeptForPageBytes(), 40 * 40 * 4);
    sheet->shareAlso({red[0], green[0], {0, 0, 40, 40}});  // one on the page already, and one never named later
    place(part(sheet, 0, 0), {80, 700});
    const Image grown = stage.screenshot();
    EXPECT_EQ(stage.collect().drawCalls, 1) << "all three from the page";
    EXPECT_EQ(sheet->getKeptForPageBytes(), 0) << "the last of them pasted";

    root.removeAllChildren();
    const auto whole = sheetOf("whole.png");
    whole->allowSharing(PagePool::Figures, {green[0], blue[0], red[0]});
    place(part(whole, 20, 0), {0, 700});
    place(part(whole, 0, 20), {40, 700});
    place(part(whole, 0, 0), {80, 700});
    EXPECT_TRUE(stage.screenshot().bytes == grown.bytes);
}

TEST_F(EngineDrawingTest, ASheetWhosePageKeepsItsPixelsIsGreyedInTheRegionsDrawnGreyEachWhenFirstDrawn) {
    const std::vector<PixelRect> green{{20, 0, 20, 20}}, blue{{0, 20, 20, 20}}, red{{0, 0, 20, 20}};
    // Drawn once from its page, it keeps its pixels for the regions to come; its file gone, a decoding would be
    // named as a failure.
    const auto drawGrey = [&](const TexturePtr& sheet, bool fileGone) {
        place(quarter(sheet, 20, 0), {0, 700});
        stage.draw();
        if (fileGone) std::filesystem::remove(scratchFolder() / "kept.png");
        // Stretched, it is smoothed, which may read the ring of pixels round its frame.
        Sprite& stretched = place(quarter(sheet, 20, 0), {0, 600});
        stretched.setGrey(true);
        stretched.setScale(1.7f);
        const Image first = stage.screenshot();
        // The next two meet the first's ring of pixels and each other's, and two of them lie on the sheet's edges.
        place(quarter(sheet, 0, 20), {40, 600}).setGrey(true);
        place(quarter(sheet, 0, 0), {80, 600}).setGrey(true);
        const Image second = stage.screenshot();
        place(quarter(sheet, 20, 0), {120, 600}).setGrey(true);
        return std::tuple(first, second, stage.screenshot());
    };
    const auto kept = quartersSheet("kept.png");
    kept->allowSharing(PagePool::Figures, green, {blue[0], red[0]});
    const auto seen = drawGrey(kept, true);
    ASSERT_TRUE(kept->getPage());
    EXPECT_EQ(kept->getKeptForPageBytes(), 40 * 40 * 4);
    EXPECT_EQ(look({{130, 610}, {50, 610}, {90, 610}}), "???");

    // A sheet whose page let go of its pixels is greyed whole from its file, as before: the pictures are the same.
    root.removeAllChildren();
    const auto whole = quartersSheet("whole.png");
    whole->allowSharing(PagePool::Figures, {green[0], blue[0], red[0]});
    const auto [first, second, third] = drawGrey(whole, false);
    EXPECT_TRUE(std::get<0>(seen).bytes == first.bytes);
    EXPECT_TRUE(std::get<1>(seen).bytes == second.bytes);
    EXPECT_TRUE(std::get<2>(seen).bytes == third.bytes);
}

TEST_F(EngineDrawingTest, APageGrowsAsItFillsAndKeepsWhatItHeld) {
    saveBands();
    const auto first = sharedBands(), second = sharedBands();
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

TEST_F(EngineDrawingTest, ABackdropBlurredInAFrameInWhichAPageGrewHoldsWhatTheFrameShows) {
    saveBands();
    const auto first = sharedBands(), second = sharedBands();
    place(Sprite::create(SpriteFrame::whole(first)));
    stage.draw();
    const float before = first->getPage()->getSize().height;

    // The second grows the page after the first was painted, in the frame that opens the backdrop over both.
    place(Sprite::create(SpriteFrame::whole(second)), {640, 0});
    place(BlurredBackdrop::create({1280, 720}));
    const Image taken = stage.screenshot();
    ASSERT_GT(first->getPage()->getSize().height, before);
    EXPECT_EQ(look({{300, 250}, {300, 150}, {300, 50}, {940, 250}, {940, 150}, {940, 50}}), "RGBRGB");

    root.getChildren().back()->removeFromParent();
    place(BlurredBackdrop::create({1280, 720}));
    EXPECT_TRUE(stage.screenshot().bytes == taken.bytes) << "as one taken in a frame in which nothing grew";
}

namespace {

/// A texture of that size on a page of the pool, which it joins at once.
std::shared_ptr<Texture> onPage(PagePool pool, int width, int height) {
    auto texture = std::make_shared<Texture>((scratchFolder() / "quarters.png").string(), width, height);
    texture->allowSharing(pool);
    EXPECT_NE(texture->getPage(), nullptr);
    return texture;
}

/// A figure's sheet of that size, which joins a page as it is first drawn.
std::shared_ptr<Texture> sheetOnFigures(int width, int height, std::string group = {}) {
    auto texture = std::make_shared<Texture>((scratchFolder() / "quarters.png").string(), width, height);
    texture->allowSharing(PagePool::Figures, {}, {}, std::move(group));
    return texture;
}

Vec2 corner(const std::shared_ptr<Texture>& texture) {
    return texture->getPage()->offsetOf(*texture, {0, 0}).value_or(Vec2(-1, -1));
}

}  // namespace

TEST_F(EngineDrawingTest, RoomsFreedSideBySideOnAPageHoldAFrameAsLargeAsBoth) {
    auto left = onPage(PagePool::Figures, 100, 100), right = onPage(PagePool::Figures, 100, 100);
    const auto cover = onPage(PagePool::Figures, 4094, 50);  // over both, the whole width of the page
    ASSERT_EQ(corner(right), Vec2(103, 1));
    left.reset();
    right.reset();
    EXPECT_EQ(corner(onPage(PagePool::Figures, 202, 100)), Vec2(1, 1)) << "in the two rooms joined, under the cover";
}

TEST_F(EngineDrawingTest, PicturesDrawnOneAfterTheOtherJoinOnePageThoughAnEarlierPageHasRoom) {
    // A first figures' page nearly full, and a second opened by a tall sheet: a small one fits on either.
    const auto filler = onPage(PagePool::Figures, 4094, 3990);
    const auto tall = onPage(PagePool::Figures, 100, 300);
    TexturePage* const first = filler->getPage();
    ASSERT_NE(tall->getPage(), first);
    // Figures overlap: one whose body lies on the second page and what it holds, drawn over it, under another figure
    // of the second page; over them one whose body lies on the first. Each page in one call, where the held sheets
    // placed by the order of the pages' rooms would split the second page's figures into three calls.
    const auto held = sheetOnFigures(40, 40), otherHeld = sheetOnFigures(40, 40);
    place(Sprite::create(SpriteFrame::whole(tall)), {50, 150});
    place(Sprite::create(SpriteFrame::whole(held)), {60, 160});
    place(Sprite::create(SpriteFrame::whole(tall)), {70, 150});
    place(Sprite::create(SpriteFrame::whole(filler)), {0, 0});
    place(Sprite::create(SpriteFrame::whole(otherHeld)), {60, 60});
    EXPECT_EQ(stage.collect().drawCalls, 2);
    EXPECT_EQ(held->getPage(), tall->getPage());
    EXPECT_EQ(otherHeld->getPage(), first);
}

TEST_F(EngineDrawingTest, AFiguresSheetsJoinThePageOfTheirGroupAndANewFigureThePageOfItsKind) {
    const auto filler = onPage(PagePool::Figures, 4094, 3990);
    const auto body = sheetOnFigures(100, 300, "player/archer");
    ASSERT_NE(body->getPage(), filler->getPage()) << "a second page";
    // A figure turned away, what it holds drawn under its body and first drawn after a figure of the first page, and
    // a second such figure facing us, what it holds over it. The held sheet on its body's page keeps the two figures
    // in one call; on the page drawn from just before, they would take three.
    const auto held = sheetOnFigures(40, 40, "player/archer"), stranger = sheetOnFigures(40, 40);
    place(Sprite::create(SpriteFrame::whole(filler)), {0, 0});
    place(Sprite::create(SpriteFrame::whole(held)), {60, 160});
    place(Sprite::create(SpriteFrame::whole(body)), {50, 150});
    place(Sprite::create(SpriteFrame::whole(held)), {60, 170});
    EXPECT_EQ(stage.collect().drawCalls, 2);
    EXPECT_EQ(held->getPage(), body->getPage());
    // Drawn next after the first page's figure, another kind of player goes on its kind's page, and a sheet that
    // names no group on the page drawn from last.
    const auto otherPlayer = sheetOnFigures(40, 40, "player/mage");
    for (const auto& texture : {otherPlayer, stranger}) {
        place(Sprite::create(SpriteFrame::whole(filler)), {0, 0});
        place(Sprite::create(SpriteFrame::whole(texture)), {60, 60});
    }
    stage.collect();
    EXPECT_EQ(otherPlayer->getPage(), body->getPage());
    EXPECT_EQ(stranger->getPage(), filler->getPage());
}

TEST_F(EngineDrawingTest, AGridOfFramesFreedUnderACoverGoesBackWhereItWasOnItsNextOpening) {
    // The frames of a sheet fill rows of the page's whole width; rows of one width join into a room of several.
    std::vector<PixelRect> frames;
    frames.reserve(170);
    for (int frame = 0; frame < 170; ++frame) frames.push_back({(frame % 13) * 89, (frame / 13) * 75, 89, 75});
    const auto sheet = [&] {
        auto texture = std::make_shared<Texture>((scratchFolder() / "quarters.png").string(), 1157, 1052);
        texture->allowSharing(PagePool::Figures, frames);
        EXPECT_NE(texture->getPage(), nullptr);
        return texture;
    };
    auto glow = sheet();
    const auto cover = onPage(PagePool::Figures, 4094, 50);
    TexturePage& page = *cover->getPage();
    const float height = page.getSize().height;
    const uint64_t changes = TexturePage::getGrowthCount();
    for (int opening = 0; opening < 3; ++opening) {
        glow.reset();
        glow = sheet();
        ASSERT_EQ(glow->getPage(), &page);
        EXPECT_EQ(page.getSize().height, height) << "opening " << opening;
    }
    EXPECT_EQ(TexturePage::getGrowthCount(), changes) << "nothing drawn from the page moved";
}

TEST_F(EngineDrawingTest, APageKeepsTheRowsThatAClosingFreesAndGivesThemBackAfterAQuietWhile) {
    const auto keeper = onPage(PagePool::Pictures, 10, 10);
    auto tall = onPage(PagePool::Pictures, 1000, 400);
    TexturePage& page = *keeper->getPage();
    ASSERT_EQ(page.getSize().height, 512);
    const uint64_t changes = TexturePage::getGrowthCount();
    tall.reset();
    EXPECT_EQ(page.getSize().height, 512) << "the rows are kept for the next opening";
    tall = onPage(PagePool::Pictures, 1000, 400);
    EXPECT_EQ(corner(tall), Vec2(13, 1));
    EXPECT_EQ(TexturePage::getGrowthCount(), changes) << "nothing drawn from the page moved";

    const auto closed = std::chrono::steady_clock::now();
    tall.reset();
    TexturePage::giveBackRowsSpareSince(closed - std::chrono::milliseconds(1));
    EXPECT_EQ(page.getSize().height, 512) << "not spare long enough";
    TexturePage::giveBackRowsSpareSince(std::chrono::steady_clock::now());
    EXPECT_EQ(page.getSize().height, 256);
    EXPECT_GT(TexturePage::getGrowthCount(), changes) << "what is drawn from it is painted again";
    EXPECT_EQ(corner(keeper), Vec2(1, 1));
    const auto next = onPage(PagePool::Pictures, 1000, 400);
    EXPECT_EQ(corner(next), Vec2(13, 1)) << "where the tall one was, not above it";
    EXPECT_EQ(page.getSize().height, 512);
}

TEST_F(EngineDrawingTest, APagesSpareRowsGoFirstWhenTheBudgetNeedsTheRoom) {
    const auto keeper = onPage(PagePool::Pictures, 10, 10);
    auto tall = onPage(PagePool::Pictures, 1000, 400);
    TexturePage& page = *keeper->getPage();
    place(Sprite::create(SpriteFrame::whole(keeper)));
    stage.tick(0);
    stage.draw();
    tall.reset();
    ASSERT_EQ(page.getSize().height, 512);
    Image(256, 256).savePng(scratchFolder() / "panel.png");
    const uint64_t kept = textures.addImage("panel.png")->getId();
    textures.release("panel.png");

    saveCrowd(crowdWidthLeaving(0) + 10);  // past the budget by less than the page's spare megabyte
    const TexturePtr crowd = textures.addImage("crowd.png");
    EXPECT_EQ(page.getSize().height, 256);
    stage.draw();
    EXPECT_LE(textures.getCachedTextureSize(), 120);
    EXPECT_EQ(textures.addImage("panel.png")->getId(), kept) << "the rows went, not the panel kept for a reopening";
}

TEST_F(EngineDrawingTest, AFiguresPageTellsThatItFillsAgainEachTimeItFillsAnew) {
    Owner listener;
    int told = 0;
    TexturePage::figuresFilling().connect(listener, [&] { ++told; });
    auto first = onPage(PagePool::Figures, 4094, 200);  // past three quarters of the 256 rows it starts with
    EXPECT_EQ(told, 1) << "a page opened three quarters full";
    const auto keeper = onPage(PagePool::Figures, 10, 10);
    EXPECT_EQ(told, 1) << "nothing has left it since";
    first.reset();
    const auto again = onPage(PagePool::Figures, 4094, 200);
    EXPECT_EQ(corner(again), Vec2(1, 1));
    EXPECT_EQ(told, 2);
}

TEST_F(EngineDrawingTest, OpeningAndClosingPanelsInTurnKeepsWhatTheCanvasHoldsWithinItsBudget) {
    saveCrowd(4600);  // 105 MiB in use, which leaves 15 MiB of the budget
    const TexturePtr crowd = textures.addImage("crowd.png");
    std::vector<uint64_t> opened;
    for (int panel = 0; panel < 8; ++panel) {
        const std::string name = fmt::format("panel{}.png", panel);
        Image(1024, 512).savePng(scratchFolder() / name);  // 2 MiB
        opened.push_back(textures.addImage(name)->getId());
        textures.release(name);
        EXPECT_LE(textures.getCachedTextureSize(), 120) << name;
    }
    EXPECT_EQ(textures.addImage("panel7.png")->getId(), opened[7]) << "the panel closed last is kept";
    EXPECT_NE(textures.addImage("panel0.png")->getId(), opened[0]) << "the one closed first made room";
}

TEST_F(EngineDrawingTest, TheCachesMeasureCountsAPageAndNotThePicturesOnIt) {
    const TexturePtr shared = textures.addImage("quarters.png");
    shared->allowSharing(PagePool::Pictures);
    place(Sprite::create(SpriteFrame::whole(shared)));
    stage.tick(0);
    stage.draw();
    EXPECT_DOUBLE_EQ(textures.getCachedTextureSize(), 1024 * 256 * 4 / 1048576.0);
}

TEST_F(EngineDrawingTest, AFiguresPageCountsTheFramesItHoldsAndGivesTheirMemoryBackWhenTheyLeave) {
    const auto figure = [&] {
        auto texture = std::make_shared<Texture>((scratchFolder() / "quarters.png").string(), 40, 40);
        texture->allowSharing(PagePool::Figures);
        return texture;
    };
    auto leaving = figure();
    const auto staying = figure();
    auto& gone = place(Sprite::create(SpriteFrame::whole(leaving)));
    place(Sprite::create(SpriteFrame::whole(staying)), {100, 0});
    EXPECT_EQ(look({{10, 30}, {130, 10}}), "RW");
    const double both = textures.getCachedTextureSize();
    EXPECT_LT(both, 0.1) << "two frames, not the 4 MiB of the page's rows";

    gone.removeFromParent();
    leaving.reset();
    pass(0.1f);
    EXPECT_EQ(look({{10, 30}, {130, 10}}), ".W");
    EXPECT_LT(textures.getCachedTextureSize(), both - 40 * 40 * 4 / 1048576.0) << "the frame's memory is given back";
}

TEST_F(EngineDrawingTest, TheCachesMeasureCountsTheGlyphsPagesByTheRowsTheyHold) {
    const double before = textures.getCachedTextureSize();
    place(Label::create("字", 20));
    stage.tick(0);
    stage.draw();
    EXPECT_DOUBLE_EQ(textures.getCachedTextureSize() - before, 1024 * 512 / 1048576.0)
        << "a page's first rows, a byte a pixel";
}

TEST_F(EngineDrawingTest, AGlyphsPageGrowsAsItsGlyphsReachLowerAndWhatWasDrawnFromItBeforeStaysInPlace) {
    const auto drawOn = [](Renderer& renderer, Canvas& canvas, Node& root) {
        renderer.setScreen(canvas);
        renderer.resize(640, 480);
        renderer.draw(root);
        return canvas.readPixels();
    };
    place(Label::create("霜原烬歌 Ag", {.fontSize = 28, .outline = 2}), {100, 400});
    Renderer renderer;
    const auto canvas = Canvas::createOffscreen(640, 480);
    auto& count = place(Label::create("0", 20), {600, 20});
    // Painted the same in the frames after, while something else changes, the label keeps its quads.
    for (const char* text : {"1", "2", "3"}) {
        count.setString(text);
        drawOn(renderer, *canvas, root);
    }
    const Image before = canvas->readPixels();
    EXPECT_EQ(renderer.getGlyphs().getHeldBytes(), size_t{1024} * 512) << "half the square, a byte a pixel";

    // Large glyphs fill the page into the last row of them that it holds; three labels of ten more, painted after the
    // kept one in one frame, reach below it, so that the page grows while that frame is painted.
    const GlyphStyle large{.fontSize = 60};
    constexpr float SCALE = 480.f / 720;  // of the display: the world is 720 high
    char32_t next = U'\u4e00';
    for (float bottom = 0, height = 0; bottom + height + 8 <= 512; ++next) {
        const Rect& texels = renderer.getGlyphs().get(next, large, SCALE).texels;
        bottom = std::max(bottom, texels.y + texels.height);
        height = texels.height;
    }
    ASSERT_EQ(renderer.getGlyphs().get(U'\u4e00', large, SCALE).page->getSize().height, 512);
    for (int line = 0; line < 3; ++line, next += 10) {
        std::u32string text;
        for (char32_t character = next; character < next + 10; ++character) text += character;
        place(Label::create(utf8::encode(text), 60), {320, 260 - line * 70});
    }
    const Image grown = drawOn(renderer, *canvas, root);
    EXPECT_EQ(renderer.getGlyphs().getHeldBytes(), size_t{1024} * 1024) << "grown to its square";
    const auto topRows = [](const Image& image) {
        return std::vector<uint8_t>(image.bytes.begin(), image.bytes.begin() + 640 * 4 * 250);
    };
    EXPECT_TRUE(topRows(grown) == topRows(before)) << "the glyphs kept from before, where they were";
    Renderer fresh;
    EXPECT_TRUE(drawOn(fresh, *Canvas::createOffscreen(640, 480), root).bytes == grown.bytes);
}

// The first page fills with the common characters and grows where it lies; a later one is made for what that had no
// room for, often a few rare characters, and its copy takes from the heap only the rows that they reach, where it took
// the whole square (1 MiB at a byte a pixel) however few they were.
TEST_F(EngineDrawingTest, AGlyphsPageAfterTheFirstTakesFromTheHeapOnlyTheRowsThatItsGlyphsReach) {
    constexpr size_t ROW = 1024;  // a byte a pixel
    GlyphAtlas atlas;
    const auto canvas = Canvas::createOffscreen(64, 64);
    const GlyphStyle large{.fontSize = 160};  // some 36 to a page, each under 256 rows high
    Texture* first = atlas.get(U'\u4e00', large, 1).page;
    char32_t next = U'\u4e01';
    Texture* later = first;
    while (later == first) later = atlas.get(next++, large, 1).page;
    first->upload(*canvas, false);
    ASSERT_EQ(atlas.getHeldBytes(), 1024 * ROW) << "the first page, grown to its square";

    const size_t heapBefore = heapBytes();
    later->upload(*canvas, false);
    const size_t taken = heapBytes() - heapBefore;
    EXPECT_EQ(atlas.getHeldBytes(), 1024 * ROW + 256 * ROW) << "the later page's first row of glyphs";
    EXPECT_LT(taken, 300 * ROW) << "taken from the heap";

    // Filled, it grows by a copy, which takes the place of the smaller one; past half its side by an eighth, where it
    // doubled to the whole square for glyphs that reached a row past the half (the crowded city's 2 MiB).
    while (atlas.get(next, large, 1).page == later && later->getSize().height <= 512) ++next;
    later->upload(*canvas, false);
    const auto height = static_cast<size_t>(later->getSize().height);
    EXPECT_EQ(height, 640);
    EXPECT_EQ(atlas.getHeldBytes(), (1024 + height) * ROW);
}

// A later page made for the names of a map, once the first was full, held 128 rows, half a megabyte, for a row of
// glyphs of the size of a name, and kept them as long as the map showed the names.
TEST_F(EngineDrawingTest, AGlyphsPageAfterTheFirstHoldingARowOfNamesTakesTheRowsOfThatRow) {
    constexpr size_t ROW = 1024;  // a byte a pixel
    GlyphAtlas atlas;
    const auto canvas = Canvas::createOffscreen(64, 64);
    const GlyphStyle name{.fontSize = 20, .outline = 1};
    Texture* first = atlas.get(U'\u4e00', name, 1).page;
    char32_t next = U'\u4e01';
    Texture* later = first;
    while (later == first) later = atlas.get(next++, name, 1).page;
    for (int more = 0; more < 20; ++more) ASSERT_EQ(atlas.get(next++, name, 1).page, later) << "one row";
    first->upload(*canvas, false);
    const size_t firstBytes = atlas.getHeldBytes();
    later->upload(*canvas, false);
    EXPECT_LE(later->getSize().height, 32);
    EXPECT_LE(atlas.getHeldBytes() - firstBytes, 32 * ROW);
}

// What was drawn from a later page before it grew by a copy is drawn from the copy as it was.
TEST_F(EngineDrawingTest, AGlyphsPageAfterTheFirstKeepsItsGlyphsWhenItGrowsByACopy) {
    Renderer renderer;
    const auto canvas = Canvas::createOffscreen(640, 480);
    renderer.setScreen(*canvas);
    renderer.resize(640, 480);
    constexpr float SCALE = 480.f / 720;  // of the display: the world is 720 high
    const GlyphStyle large{.fontSize = 200};
    GlyphAtlas& glyphs = renderer.getGlyphs();
    const Texture* first = glyphs.get(U'\u4e00', large, SCALE).page;
    char32_t next = U'\u4e01';
    while (glyphs.get(next, large, SCALE).page == first) ++next;
    const Texture* later = glyphs.get(next, large, SCALE).page;
    place(Label::create(utf8::encode(std::u32string(1, next)), 200), {100, 360});
    renderer.draw(root);
    const int height = static_cast<int>(later->getSize().height);
    for (char32_t more = next + 1; later->getSize().height == height; ++more) glyphs.get(more, large, SCALE);
    place(Label::create("霜原", 30), {400, 100});
    renderer.draw(root);
    ASSERT_GT(later->getSize().height, height);
    Renderer fresh;
    const auto other = Canvas::createOffscreen(640, 480);
    fresh.setScreen(*other);
    fresh.resize(640, 480);
    fresh.draw(root);
    EXPECT_TRUE(canvas->readPixels().bytes == other->readPixels().bytes);
}

// Rare characters came in for good: a page after the first stayed until the atlas held eight and started afresh, 32
// MiB later. One whose glyphs have not been drawn for long is let go now, and the first stays with its glyphs.
TEST_F(EngineDrawingTest, AGlyphsPageNotDrawnFromForLongIsLetGoAndTheFirstStays) {
    constexpr size_t PAGE_BYTES = size_t{1024} * 1024 * 4;
    GlyphAtlas atlas;
    const auto canvas = Canvas::createOffscreen(64, 64);
    const GlyphStyle large{.fontSize = 160};  // some 36 to a page
    const GlyphAtlas::Glyph first = atlas.get(U'\u4dff', large, 1);
    size_t most = 0;
    // A new character every 200 frames, the first one drawn in each as a screen's own text would be.
    for (char32_t character = U'\u4e00'; character < U'\u4e00' + 400; ++character) {
        for (const char32_t drawn : {U'\u4dff', character}) {
            if (GlyphPage* page = atlas.get(drawn, large, 1).page) page->upload(*canvas, false);
        }
        most = std::max(most, atlas.getHeldBytes());
        for (int frame = 0; frame < 200; ++frame) atlas.trim();
    }
    EXPECT_LE(most, 3 * PAGE_BYTES) << "the first page, the one filling and the one before";
    const GlyphAtlas::Glyph& again = atlas.get(U'\u4dff', large, 1);
    EXPECT_EQ(again.page, first.page) << "the first page stays";
    EXPECT_EQ(again.texels, first.texels);
}

// A glyph whose page was let go is rasterised again when next drawn, onto a page of its own, and drawn as before; the
// frame after the page went is drawn whole, the page's place on the heap being free for another.
TEST_F(EngineDrawingTest, AGlyphOfAPageLetGoIsDrawnAgainAsItWas) {
    Renderer renderer;
    const auto canvas = Canvas::createOffscreen(640, 480);
    renderer.setScreen(*canvas);
    renderer.resize(640, 480);
    constexpr float SCALE = 480.f / 720;
    place(Label::create("霜原", 30), {400, 100});
    renderer.draw(root);
    const GlyphStyle large{.fontSize = 200};
    GlyphAtlas& glyphs = renderer.getGlyphs();
    const Texture* first = glyphs.get(U'\u4e00', large, SCALE).page;
    char32_t next = U'\u4e01';
    while (glyphs.get(next, large, SCALE).page == first) ++next;
    Label& rare = place(Label::create(utf8::encode(std::u32string(1, next)), 200), {100, 360});
    renderer.draw(root);
    const Image before = canvas->readPixels();
    const size_t held = glyphs.getHeldBytes();

    rare.setVisible(false);
    const uint64_t generation = glyphs.getGeneration();
    for (uint64_t frame = 0; frame <= GlyphAtlas::UNUSED_FRAMES && glyphs.getGeneration() == generation; ++frame)
        renderer.draw(root);
    EXPECT_LT(glyphs.getHeldBytes(), held) << "its page let go";
    EXPECT_TRUE(renderer.draw(root)) << "drawn whole";
    rare.setVisible(true);
    renderer.draw(root);
    EXPECT_TRUE(canvas->readPixels().bytes == before.bytes);
    EXPECT_NE(glyphs.get(next, large, SCALE).page, first);
}

TEST_F(EngineDrawingTest, TheGlyphsPagesStartAfreshPastTheirBoundHoweverManyCharactersAreDrawn) {
    // Chat lines and names bring characters without end; a page holds some 36 of these.
    constexpr size_t MOST_BYTES = size_t{9} * 1024 * 1024 * 4;
    GlyphAtlas atlas;
    const auto canvas = Canvas::createOffscreen(64, 64);
    const uint64_t generation = atlas.getGeneration();
    size_t most = 0;
    for (char32_t character = U'\u4e00'; character < U'\u4e00' + 400; ++character) {
        const GlyphAtlas::Glyph& glyph = atlas.get(character, {.fontSize = 160}, 1);
        if (glyph.page != nullptr) glyph.page->upload(*canvas, false);
        most = std::max(most, atlas.getHeldBytes());
        atlas.trim();
    }
    EXPECT_NE(atlas.getGeneration(), generation) << "started afresh";
    EXPECT_LE(most, MOST_BYTES);
    EXPECT_LT(atlas.getHeldBytes(), most);
}
