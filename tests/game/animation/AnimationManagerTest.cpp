#include "game/animation/AnimationManager.h"

#include <fmt/format.h>
#include <chrono>
#include <filesystem>
#include <span>
#include <thread>

#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "engine/TexturePage.h"
#include "engine/files/Atlas.h"
#include "game/animation/AnimationDescriptor.h"
#include "game/animation/AnimationTest.h"
#include "game/animation/AnimationView.h"
#include "platform/Files.h"
#include "platform/window/Image.h"
#include "runtime/state/DataGlobal.h"
#include "support/Heap.h"
#include "support/Waiting.h"

namespace animationManagerTest {

using namespace AnimationManager;

namespace {

class Sheets : public AnimationTest {
protected:
    static AnimationView& play(const std::string& skin, std::string_view action = ACTION_STAND, int dir = DIR_DOWN,
                               bool loop = true) {
        auto& view = layer().addChild(getAnimation(TYPE_MONSTER, skin));
        view.startPlay(action, dir, loop);
        return view;
    }
    static bool isLoaded(const std::string& skin) { return hasResource(sheetFiles(TYPE_MONSTER, skin, 0).key); }
    static void useAndLeave(const std::string& skin) {
        auto& view = play(skin);
        load();
        view.remove();
        advance(0.1);
    }
    /// "10001" used and left, "10002" shown, in the game, whose freeing has run.
    AnimationView& leaveOneAndShowAnother() {
        useAndLeave("10001");
        auto& shown = play("10002");
        load();
        enterGame();
        advance(2);
        return shown;
    }
    static void download(const std::string& name, std::string_view content) {
        files::write(Files::getInstance().downloadFolder() / name, content);
    }

    /// Fills the texture cache with a picture that claims to be of 6000 x 6000, which is 137 megabytes.
    static void crowdTheCache() {
        std::string png = Files::getInstance().read("particle/goods.png").value();
        png.replace(16, 8, std::string("\0\0\x17\x70\0\0\x17\x70", 8));
        download("ballast.png", png);
        TextureCache::getInstance().addImage("ballast.png");
    }
};

TEST_F(Sheets, ViewsWaitForOneLoadAndStartOneAfterTheOther) {
    auto &first = play("1000011"), &second = play("1000011");
    EXPECT_TRUE(registerAnimation(first)) << "a second registration changes nothing";
    frame();
    ASSERT_TRUE(isLoaded("1000011"));
    advance(0.025);
    EXPECT_TRUE(first.currentFrame());
    EXPECT_FALSE(second.currentFrame());
    advance(0.05);
    EXPECT_TRUE(second.currentFrame());
    EXPECT_TRUE(play("1000011").currentFrame()) << "a loaded skin plays at once";
}

// The sheets of a figure come from the decoder's one thread of loads, behind the frame, in the order asked for, after
// a map's slices; on a busy machine that thread gets a sliver of a core. A figure that a panel shows is what a shown
// frame waits for: it does not wait behind the loads, as a figure on the map does. The loads' thread is kept busy with
// large pictures asked for first, each of which takes it longer than a sheet takes at the frame's priority. The panel's
// figure is waited for by a count of frames, which a thread of the frame's priority meets at any load (70 ms beside
// four busy loops on the test's two cores); the loads after it, behind the frame, by their progress.
TEST_F(Sheets, AFigureInAPanelIsDecodedAtTheFramesPriorityNotBehindWhatTheLoaderReadsFirst) {
    Stage& stage = Stage::getInstance();
    if (!stage.hasWindow()) stage.openWindow("test");
    constexpr int SIDE = 1024, LARGE = 6;
    Image noise(SIDE, SIDE);
    uint32_t seed = 12345;
    for (uint8_t& byte : noise.bytes) byte = static_cast<uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
    const auto folder = Files::getInstance().downloadFolder();
    noise.savePng(folder / "large0.png");
    Owner owner;
    int largeLoaded = 0;
    for (int i = 0; i < LARGE; ++i) {
        const std::string name = fmt::format("large{}.png", i);
        if (i > 0) std::filesystem::copy_file(folder / "large0.png", folder / name);
        TextureCache::getInstance().addImageAsync(name, owner, [&](const TexturePtr& texture) {
            if (texture) ++largeLoaded;
        });
    }

    auto& inAPanel = LayerManager::windowLayer().addChild(getAnimation(TYPE_MONSTER, "10001"));
    auto& onTheMap = LayerManager::sceneLayer().addChild(getAnimation(TYPE_MONSTER, "10002"));
    inAPanel.startPlay(ACTION_STAND);
    onTheMap.startPlay(ACTION_STAND);
    const auto until = [](const std::function<bool()>& done) {
        for (int wait = 0; !done() && wait < 20000; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            advance(0.025);
        }
        return done();
    };
    ASSERT_TRUE(until([&] { return inAPanel.currentFrame() != nullptr; }));
    EXPECT_LT(largeLoaded, LARGE) << "the panel's figure waited behind the loads";
    EXPECT_FALSE(onTheMap.currentFrame()) << "the map's figure keeps its turn";
    // The loads behind the frame take what a busy machine leaves them, which may be minutes: waited for while they
    // move.
    EXPECT_TRUE(decodedUntil([&] { return onTheMap.currentFrame() != nullptr && largeLoaded == LARGE; }, 1,
                             [] { advance(0.025); }));
}

TEST_F(Sheets, FramesFollowTheirIntervalsAndMirrorAboutTheFeet) {
    useAndLeave("10001");
    auto &right = play("10001", ACTION_WALK, 2), &left = play("10001", ACTION_WALK, 6);
    const Rect box = right.getChildren()[0]->getBoundingBox(), mirrored = left.getChildren()[0]->getBoundingBox();
    EXPECT_EQ(box.x, right.currentFrame()->x);
    EXPECT_EQ(box.top(), -right.currentFrame()->y);
    EXPECT_EQ(mirrored, Rect(-box.right(), box.y, box.width, box.height));

    auto& dying = play("10001", ACTION_DEAD, 2, false);
    int ends = 0;
    dying.endCallBack = [&] { ++ends; };
    advance(0.25);
    EXPECT_EQ(right.currentFrame()->name, "10001/walk_d2_2.png");
    advance(0.5);
    EXPECT_EQ(right.currentFrame()->name, "10001/walk_d2_1.png");
    EXPECT_EQ(dying.currentFrame()->name, "10001/dead_d2_5.png");
    EXPECT_EQ(ends, 1);
}

TEST_F(Sheets, WhatCannotBeShownFallsBackToTheDefaultSkin) {
    constexpr auto ENTRY = R"("stand_d4": {"frames": [{"name": "x", "x": 0, "y": 0}]})";
    download("scene/monster/nofiles.json", fmt::format("{{{}}}", ENTRY));
    download("scene/monster/nosheet.json", fmt::format(R"({{"files": ["nosheet0.plist"], {}}})", ENTRY));
    download("scene/monster/damaged.json", "{\"files\": [");
    dataGlobal().segCache.insert("scene/monster/100020.pvr.ccz");
    const ExpectedFailures failures;
    for (const char* skin : {"unknown", "nofiles", "nosheet", "damaged", "10002"}) {
        auto& view = play(skin);
        load();
        ASSERT_TRUE(view.currentFrame()) << skin;
        EXPECT_THAT(view.currentFrame()->name, testing::StartsWith("50001/stand_d4")) << skin;
    }
    EXPECT_TRUE(failures.mention("damaged.json"));
}

TEST_F(Sheets, ACrowdedCacheLosesOneUnusedSkinAStepTheLatestFirst) {
    for (const char* skin : {"10001", "10002", "10003", "10004"}) useAndLeave(skin);
    enterGame();
    advance(2);
    EXPECT_TRUE(isLoaded("10004")) << "there is room yet";

    crowdTheCache();
    freeResource();
    EXPECT_TRUE(isLoaded("10004")) << "the first step only makes the list";
    play("10003");
    freeResource();
    EXPECT_FALSE(isLoaded("10004"));
    EXPECT_TRUE(isLoaded("10002"));

    TextureCache::getInstance().removeTextureForKey("ballast.png");
    advance(2);
    EXPECT_TRUE(isLoaded("10003")) << "it is in use again";
    EXPECT_FALSE(isLoaded("10002"));
    EXPECT_TRUE(isLoaded("10001")) << "the round ended with the cache small enough";
}

TEST_F(Sheets, SkinsThatNoViewUsesGiveUpTheirRoomAsTheFiguresPagesFill) {
    auto& shown = leaveOneAndShowAnother();
    ASSERT_TRUE(isLoaded("10001")) << "the cache is far from crowded";
    // Pictures as wide as a page that hold more rows than any page has yet: the pictures' page grows, then the
    // figures'.
    const auto wide = [](PagePool pool, int side) {
        auto picture = std::make_shared<Texture>("wide.png", side - 8, 700);
        picture->allowSharing(pool);
        EXPECT_TRUE(picture->getPage());
        return picture;
    };
    const auto panels = wide(PagePool::Pictures, 1024);
    advance(2);
    EXPECT_TRUE(isLoaded("10001")) << "the panels' pages hold no figures";
    const auto figures = wide(PagePool::Figures, 4096);
    advance(2);
    EXPECT_FALSE(isLoaded("10001"));
    EXPECT_TRUE(isLoaded("10002")) << "it is shown";
    EXPECT_TRUE(shown.currentFrame());
}

// Within their bound the skins left stayed for the run: over an hour the bound filled with skins met once, and the
// heap grew to it. A skin left longer ago than the wait goes; one left since stays, as does one in use.
TEST_F(Sheets, ASkinLeftLongAgoIsLetGoWithinTheBoundAndOneLeftLatelyStays) {
    auto& shown = leaveOneAndShowAnother();
    ASSERT_TRUE(isLoaded("10001")) << "far within the bound";
    skip(static_cast<double>(UNUSED_SKIN_MS) / 1000 - 60);
    useAndLeave("10003");
    advance(2);
    EXPECT_TRUE(isLoaded("10001")) << "not yet";
    skip(120);
    advance(2);
    EXPECT_FALSE(isLoaded("10001"));
    EXPECT_TRUE(isLoaded("10003")) << "left two minutes ago";
    EXPECT_TRUE(isLoaded("10002")) << "shown throughout";
    EXPECT_TRUE(shown.currentFrame());
    auto& again = play("10001");
    load();
    EXPECT_TRUE(isLoaded("10001")) << "loaded again when next shown";
    EXPECT_TRUE(again.currentFrame());
}

// A skin left before its sheets have come in is kept until they have, then let go whole. Let go at once, it lost
// them as they came in, and they stayed in the texture cache, held by nobody.
TEST_F(Sheets, ASkinLeftWhileItLoadsIsLetGoOnceItHasComeIn) {
    play("10001").remove();
    freeall();
    freeResource();
    load();
    ASSERT_TRUE(isLoaded("10001"));
    freeall();
    freeResource();
    EXPECT_FALSE(isLoaded("10001"));
    EXPECT_FALSE(TextureCache::getInstance().getTextureForKey(sheetFiles(TYPE_MONSTER, "10001", 0).texture));
}

TEST_F(Sheets, ASheetThatIsStillShownIsKeptWhole) {
    useAndLeave("10001");
    auto& still = layer().add<Sprite>("#10001/stand_d4_0.png");
    freeall();
    freeResource();
    EXPECT_TRUE(play("10001").currentFrame());
    EXPECT_TRUE(SpriteFrameCache::getInstance().findFrame("10001/walk_d2_0.png"));
    EXPECT_TRUE(still.getSpriteFrame());
}

TEST_F(Sheets, EverySheetOfAPreloadedSkinCanBeFreed) {
    for (int index : {0, 1}) {
        const SheetFiles sheet = sheetFiles(TYPE_MONSTER, "1000011", index);
        SpriteFrameCache::getInstance().addSpriteFrames(sheet.plist);
        manulRegister(sheet.key, sheet.texture, sheet.plist);
    }
    ASSERT_TRUE(isLoaded("1000011"));
    freeall();
    freeResource();
    EXPECT_FALSE(isLoaded("1000011"));
    for (int index : {0, 1}) {
        EXPECT_FALSE(TextureCache::getInstance().getTextureForKey(sheetFiles(TYPE_MONSTER, "1000011", index).texture));
    }
}

// A skin that no view showed kept its frames and sheets until the texture cache held 120 MB, which sheets of a few
// megabytes seldom reach: a play that met new monsters and figures kept every one it met, and the heap grew by their
// frames, some 30 KB a skin. Each skin shipped is met and left, twice over: where all stayed, 7.5 MB.
TEST_F(Sheets, SkinsNoLongerShownHoldTheirFramesWithinABoundTheLatestLeftKept) {
    std::vector<std::pair<std::string, std::string>> skins;
    for (const char* type : {TYPE_MONSTER, TYPE_PLAYER}) {
        for (const std::string& file : Files::getInstance().list(type, ".json"))
            skins.emplace_back(type, std::filesystem::path(file).stem().string());
    }
    ASSERT_GT(skins.size(), 150U);
    enterGame();
    auto& shown = play(skins.front().second);
    load();
    useAndLeave("10001");
    const auto& still = layer().add<Sprite>("#10001/stand_d4_0.png");
    size_t mostUnused = 0;
    const auto meetEach = [&] {
        for (const auto& [type, skin] : std::span(skins).subspan(1)) {
            auto& view = layer().addChild(getAnimation(type, skin));
            view.startPlay(ACTION_STAND, DIR_DOWN, true);
            load();
            view.remove();
            advance(0.5);
            mostUnused = std::max(mostUnused, unusedSkinBytes());
        }
    };
    // Beside the skins left, the atlases and descriptions let go are kept to their own bounds, and a megabyte holds
    // what the first round fills once and keeps for any later one.
    const size_t heldBeside = Atlas::UNHELD_BOUND + AnimationDescriptor::UNHELD_BOUND + size_t{1} * 1024 * 1024;
    EXPECT_TRUE(staysWithin(UNUSED_SKINS_BOUND + heldBeside, meetEach, 2));
    EXPECT_LE(mostUnused, UNUSED_SKINS_BOUND + 64 * 1024) << "at most a skin over the bound, and that for a step";
    const auto isLoadedAs = [](const std::pair<std::string, std::string>& skin) {
        return hasResource(sheetFiles(skin.first, skin.second, 0).key);
    };
    EXPECT_TRUE(isLoadedAs(skins.back())) << "the latest left is kept";
    EXPECT_FALSE(isLoadedAs(skins[1])) << "the first left is let go";
    EXPECT_TRUE(isLoaded(skins.front().second)) << "a skin shown stays";
    EXPECT_TRUE(shown.currentFrame());
    EXPECT_TRUE(isLoaded("10001")) << "and one of whose sheets a sprite shows";
    EXPECT_TRUE(still.getSpriteFrame());
}

}  // namespace

}  // namespace animationManagerTest
