#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

#include "engine/SpriteFrameCache.h"
#include "engine/files/Atlas.h"
#include "platform/Files.h"
#include "platform/window/Image.h"
#include "support/Sandbox.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// Runs the generator on small source folders that share a cache.
class Artgen : public testing::Test {
protected:
    static std::string run(const std::string& checkout, std::string_view recipes) {
        const fs::path folder = scratchFolder() / checkout;
        files::write(folder / "data/art/sample.json", recipes);
        files::write(folder / "data/tables/gifts.csv", "id,icon,name\nint,text,text\n,,\n1,sword,木剑\n2,,无图\n");
        const fs::path program = fs::read_symlink("/proc/self/exe").replace_filename("artgen");
        const int status = std::system(fmt::format("cd '{}' && XDG_CACHE_HOME='{}' '{}' >said 2>&1", folder.string(),
                                                   scratchFolder().string(), program.string())
                                           .c_str());
        return (status == 0 ? "" : "failed: ") + files::read(folder / "said").value();
    }
    static bool has(const std::string& checkout, const std::string& file) {
        return fs::exists(scratchFolder() / checkout / "build/art" / file);
    }
};

TEST_F(Artgen, ExpandsPatternsIntoPicturesThatTheClientReads) {
    run("a",
        R"({"t.plist": {"t/{1..2}{a,b}.png": "plate [10x30|20x40] 2[red|blue]"}, "files": {"t/{gifts.icon}.png": "icon 48x48 '{name}'"}})");
    Files::getInstance().addSearchFolder(scratchFolder() / "a/build/art");
    auto& frames = SpriteFrameCache::getInstance();
    frames.addSpriteFrames("t.plist");
    EXPECT_EQ(frames.getPicture("#t/1b.png").size, Size(10, 30));
    EXPECT_EQ(frames.getPicture("#t/2a.png").size, Size(20, 40));
    EXPECT_EQ(frames.getPicture("t/sword.png").size, Size(48, 48));
}

TEST_F(Artgen, AFaceAndABubbleTellTheClientTheirFrameAndTheirTailsTip) {
    run("m",
        R"({"m.plist": {"m/ok.png": "button 130x50", "m/tab.png": "tab 90x40", "m/say.png": "bubble 190x100 reach=32",
                 "m/side.png": "bubble 220x60 tail=left", "m/up.png": "button 50x130 turn=90", "m/bg.png": "plate 40x40"}})");
    Files::getInstance().addSearchFolder(scratchFolder() / "m/build/art");
    auto& frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFrames("m.plist"));
    EXPECT_EQ(frames.marksOf("#m/ok.png").faceFrame, 7);
    EXPECT_EQ(frames.marksOf("#m/tab.png").faceFrame, 6);
    // The tail's tip: near the bottom a fifth of the way along, and at the left edge a third of the way down.
    const auto down = frames.marksOf("#m/say.png").tailTip, left = frames.marksOf("#m/side.png").tailTip;
    ASSERT_TRUE(down && left);
    EXPECT_NEAR(down->x, 35, 1);
    EXPECT_NEAR(down->y, 98, 1);
    EXPECT_NEAR(left->x, 3, 1);
    EXPECT_NEAR(left->y, 22, 1);
    EXPECT_TRUE(frames.marksOf("#m/up.png").empty()) << "measured upright";
    EXPECT_TRUE(frames.marksOf("#m/bg.png").empty());
    frames.removeSpriteFrames("m.plist");
}

TEST_F(Artgen, AVeryLargeAtlasKeepsItsSmallPicturesAndHasEachLargeOneInAPartThatTheClientLoadsWithIt) {
    // Four backdrops of 3.7 MiB decoded, and the buttons and words that every page shares; and a smaller atlas.
    run("cut", R"({"big.plist": {"big/bg_{1..4}.png": "plate 1200x800 [red|gold|jade|blue]",
                                 "big/{ok,no}.png": "plate 100x40 green"},
                   "small.plist": {"small/bg.png": "plate 1200x800", "small/ok.png": "plate 100x40"}})");
    Files::getInstance().addSearchFolder(scratchFolder() / "cut/build/art");
    EXPECT_EQ(SpriteFrameCache::partTexturesOf("big.plist").size(), 4u);
    EXPECT_EQ(SpriteFrameCache::partTexturesOf("big.plist", "big/bg_3.png"), std::vector<std::string>{"big.3.png"});
    EXPECT_TRUE(SpriteFrameCache::partTexturesOf("small.plist").empty()) << "under the bound, it stays whole";
    const Image own = Image::load(scratchFolder() / "cut/build/art/big.png");
    EXPECT_LT(own.width * own.height, 300 * 100) << "the small pictures alone";

    auto& frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFrames("big.plist"));
    const SpriteFrame ok = frames.getPicture("#big/ok.png"), first = frames.getPicture("#big/bg_1.png");
    const SpriteFrame last = frames.getPicture("#big/bg_4.png");
    EXPECT_EQ(first.size, Size(1200, 800));
    EXPECT_EQ(ok.size, Size(100, 40));
    EXPECT_NE(first.texture, ok.texture);
    EXPECT_NE(first.texture, last.texture);
    EXPECT_EQ(ok.texture, frames.getPicture("#big/no.png").texture);
    frames.removeSpriteFrames("big.plist");
    EXPECT_FALSE(frames.hasPicture("#big/bg_1.png")) << "its parts go with it";
    EXPECT_TRUE(frames.getLoadedAtlases().empty());
}

TEST_F(Artgen, AnIconsCharacterKeepsClearOfTheCornersThatTheClientMarks) {
    run("marks",
        R"({"files": {"t/named.png": "icon 64x64 '转生剑' grade=5 shape=plus", "t/plain.png": "icon 64x64 '' grade=5 shape=plus"}})");
    const fs::path art = scratchFolder() / "marks/build/art/t";
    const Image named = Image::load(art / "named.png"), plain = Image::load(art / "plain.png");
    ASSERT_EQ(named.width, 64);
    int differing = 0;
    for (int y = 0; y < named.height; ++y) {
        for (int x = 0; x < named.width; ++x) {
            if (std::equal(named.at(x, y), named.at(x, y) + 4, plain.at(x, y))) continue;
            ++differing;
            // The rebirth grade and the level stand in the top row, the count and the lock in the bottom one.
            EXPECT_TRUE(y >= 16 && y < 48 && x < 32) << x << "," << y;
        }
    }
    EXPECT_GT(differing, 50);
}

TEST_F(Artgen, AnEmblemsFootKeepsItsBottomRowsClearOfTheCaption) {
    // The main screen hangs an activity's count-down over the bottom rows of its icon, which once hid the caption's
    // foot.
    run("feet", R"({"files": {"foot.png": "emblem 66x52 开服活动 foot=4", "plain.png": "emblem 66x52 开服活动"}})");
    const fs::path art = scratchFolder() / "feet/build/art";
    const Image foot = Image::load(art / "foot.png"), plain = Image::load(art / "plain.png");
    ASSERT_EQ(foot.height, 52);
    const auto drawn = [](const Image& image, int from, int to) {
        int pixels = 0;
        for (int y = from; y < to; ++y) {
            for (int x = 0; x < image.width; ++x) pixels += image.at(x, y)[3] > 0;
        }
        return pixels;
    };
    EXPECT_EQ(drawn(foot, 48, 52), 0);
    EXPECT_GT(drawn(plain, 48, 52), 50) << "without a foot the caption reaches the bottom";
    EXPECT_NE(std::vector<uint8_t>(foot.at(0, 0), foot.at(0, 0) + foot.width * foot.height * 4),
              std::vector<uint8_t>(plain.at(0, 0), plain.at(0, 0) + plain.width * plain.height * 4));
}

TEST_F(Artgen, AnIconOfAGradedThingBearsTheCharacterOfTheThingNotOfTheGrade) {
    run("graded", R"({"files": {"a.png": "icon 64x64 '3级攻击宝石'", "b.png": "icon 64x64 '攻击宝石'",
        "c.png": "icon 64x64 '一阶贪狼魔印'", "d.png": "icon 64x64 '二阶破军魔印'", "e.png": "icon 64x64 '十分'",
        "f.png": "icon 64x64 '十字'"}})");
    const auto pixels = [](const char* file) {
        const Image image = Image::load(scratchFolder() / "graded/build/art" / file);
        return std::vector<uint8_t>(image.at(0, 0), image.at(0, 0) + image.width * image.height * 4);
    };
    EXPECT_EQ(pixels("a.png"), pixels("b.png"));
    EXPECT_NE(pixels("c.png"), pixels("d.png")) << "two seals of different names read alike";
    EXPECT_EQ(pixels("e.png"), pixels("f.png")) << "a numeral that is no grade stays the initial";
}

TEST_F(Artgen, APanelHidesWhatLiesUnderIt) {
    // A box that pops up over a page, such as a skill's description, is drawn on one; the page's text must not show.
    run("panels", R"({"files": {"plain.png": "panel 60x60", "coloured.png": "panel 60x60 blue"}})");
    for (const char* file : {"plain.png", "coloured.png"}) {
        const Image panel = Image::load(scratchFolder() / "panels/build/art" / file);
        ASSERT_EQ(panel.width, 60) << file;
        for (const auto& [x, y] : {std::pair{30, 30}, {8, 8}, {51, 30}}) EXPECT_EQ(int{panel.at(x, y)[3]}, 255) << file;
    }
}

TEST_F(Artgen, ALongCaptionShowsEveryWordFromItsFirst) {
    // A table's heading spaces its words out to the columns; a line of 23 characters once lost its first word.
    run("headings", R"({"files": {"strip.png": "strip 760x34 dark 队长　　　　　　　队伍人数　　　　　　战斗需求",
        "words.png": "words 760x34 '队长　　　　　　　　　　　　　　　　队伍人数　　　　　　　　　　　　　　　　战斗需求'"}})");
    for (const char* file : {"strip.png", "words.png"}) {
        const Image heading = Image::load(scratchFolder() / "headings/build/art" / file);
        ASSERT_EQ(heading.width, 760) << file;
        // The words are bright on a dark band: count the bright pixels in the first quarter, where the first word is.
        int bright = 0;
        for (int y = 0; y < heading.height; ++y) {
            for (int x = 0; x < heading.width / 4; ++x) bright += heading.at(x, y)[0] + heading.at(x, y)[1] > 300;
        }
        EXPECT_GT(bright, 30) << file;
    }
}

TEST_F(Artgen, APressedButtonIsPlainlyDarkerThanItsNormalFace) {
    // A column of categories shows the chosen one pressed: on a face barely darker, no tab looked chosen.
    run("pressed",
        R"({"files": {"normal.png": "button 160x56 blue", "pressed.png": "button 160x56 blue state=pressed"}})");
    const auto faceLight = [](const char* file) {
        const Image face = Image::load(scratchFolder() / "pressed/build/art" / file);
        double light = 0;
        int pixels = 0;
        for (int y = 12; y < face.height - 12; ++y) {
            for (int x = 20; x < face.width - 20; ++x, ++pixels)
                light += 0.3 * face.at(x, y)[0] + 0.59 * face.at(x, y)[1] + 0.11 * face.at(x, y)[2];
        }
        return light / pixels;
    };
    EXPECT_LT(faceLight("pressed.png"), faceLight("normal.png") * 0.7);
}

TEST_F(Artgen, LightsThatChaseRoundAButtonWithoutPicturesCarryItsWord) {
    // The hat's unlock button is an empty box with such lights on it: without its word it showed an empty frame.
    run("chase", R"({"skins": {"effect/word": "chase 165x83 gold 解锁", "effect/none": "chase 165x83 gold"}})");
    const auto brightInTheMiddle = [](const char* file) {
        const Image sheet = Image::load(scratchFolder() / "chase/build/art/effect" / file);
        int bright = 0;
        for (int y = 25; y < 60; ++y) {
            for (int x = 40; x < 130; ++x) bright += sheet.at(x, y)[3] > 128 && sheet.at(x, y)[0] > 150;
        }
        return bright;
    };
    EXPECT_GT(brightInTheMiddle("word0.png"), 300);
    EXPECT_EQ(brightInTheMiddle("none0.png"), 0);
}

TEST_F(Artgen, ASceneryRecipeMovesItsMoonAwayFromTheTextOfItsPanel) {
    // The moon is the brightest of a backdrop; by default it stands right of the middle, a quarter of the way down.
    run("moons",
        R"({"files": {"right.png": "scenery 400x200 purple", "left.png": "scenery 400x200 purple moon=0.1"}})");
    const auto moonAcross = [](const char* file) {
        const Image scene = Image::load(scratchFolder() / "moons/build/art" / file);
        int brightest = 0, at = -1;
        for (int x = 0; x < scene.width; ++x) {
            const uint8_t* pixel = scene.at(x, 48);
            if (pixel[0] + pixel[1] + pixel[2] > brightest) brightest = pixel[0] + pixel[1] + pixel[2], at = x;
        }
        return at;
    };
    EXPECT_NEAR(moonAcross("left.png"), 40, 20);
    EXPECT_NEAR(moonAcross("right.png"), 332, 40);
}

TEST_F(Artgen, DrawsOnlyWhatNoCheckoutHasDrawn) {
    constexpr auto BOTH = R"({"files": {"a.png": "dot 9x9", "b.png": "dot 9x9"}})";
    EXPECT_THAT(run("one", BOTH), HasSubstr("drew 2 of 2"));
    EXPECT_EQ(run("two", BOTH), "");
    fs::remove(scratchFolder() / "two/build/art/a.png");
    EXPECT_EQ(run("two", BOTH), "");
    EXPECT_TRUE(has("two", "a.png") && has("two", "b.png"));

    EXPECT_THAT(run("one", R"({"files": {"a.png": "dot 9x9 blue"}})"), HasSubstr("drew 1 of 1"));
    EXPECT_TRUE(has("one", "a.png"));
    EXPECT_FALSE(has("one", "b.png"));
}

TEST_F(Artgen, ABadRecipeFailsTheBuildAndIsNamed) {
    for (const char* line :
         {"blob 9x9", "dot", "dot 9x9 mauve", "symbol 9x9 shape=blob", "dot 9x9 '{name}'", "dot 9x9 'open"}) {
        const std::string said = run("bad", fmt::format(R"({{"files": {{"oops.png": "{}"}}}})", line));
        EXPECT_THAT(said, testing::AllOf(HasSubstr("failed"), HasSubstr("oops.png"))) << line;
    }
}

TEST_F(Artgen, TwoFoldersThatDrawOnePictureDifferentlyFailTheBuildAndAreNamed) {
    // Each folder lays its panel out for its own picture, and before this only the first was drawn.
    const fs::path feature = scratchFolder() / "twice/src/features/gift/art.json";
    files::write(feature, R"({"t.plist": {"t/{a,b}.png": "dot [9x9|8x8] red"}})");
    const std::string said = run("twice", R"({"t.plist": {"t/b.png": "dot 20x20 blue"}})");
    EXPECT_THAT(said, testing::AllOf(HasSubstr("failed"), HasSubstr("src/features/gift/art.json"), HasSubstr("t/b.png"),
                                     HasSubstr("dot 20x20 blue")));

    files::write(feature, R"({"t.plist": {"t/{a,b}.png": "dot [9x9|20x20] [red|blue]"}})");
    EXPECT_THAT(run("twice", R"({"t.plist": {"t/b.png": "dot 20x20 blue"}})"), testing::Not(HasSubstr("failed")));
}

}  // namespace
