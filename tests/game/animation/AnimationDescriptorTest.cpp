/*
 * Checks how a skin's JSON becomes the clip played for an action and a direction, and that the
 * shipped skins match their pictures and the game's tables. The first tests parse text written in
 * place, by parse for one skin or parseTable for several by name, and ask find for a clip. The
 * memory and timing tests go through descriptorOf instead, which looks a skin up by type and name.
 * Timing is checked on the description alone, while frames are looked for in the SpriteFrameCache,
 * so the sheets have to be added there first.
 */
#include "game/animation/AnimationDescriptor.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/SpriteFrameCache.h"
#include "game/animation/AnimationManager.h"
#include "platform/Files.h"
#include "support/Heap.h"
#include "support/Sandbox.h"
#include "tables/itemVO.h"
#include "tables/monsterVO.h"

namespace animationDescriptorTest {

using namespace AnimationManager;

namespace {

// Gives the clip found as one comparable string. The entry and its first frame are used unchecked,
// so the skin must have something for find to fall back to.
std::string firstFrame(const AnimationDescriptor& skin, std::string_view action, int dir) {
    const AnimationClip clip = skin.find(action, dir);
    return clip.entry->frames.front().name + (clip.mirrored ? " mirrored" : "");
}

TEST(AnimationDescriptor, FindsTheEntryOrTheNearestThing) {
    // Directions run from 0 to 7, and a missing one is taken from its mirror image 8 - dir: 6
    // gives walk_d2 mirrored, 7 gives walk_d1 mirrored. An action that is missing falls back too,
    // run to walk and dead to stand, and then to the nearest direction there is.
    const auto skin = AnimationDescriptor::parse(R"({"considerDir": true, "files": ["b", "a"],
        "stand_d4": {"frames": [{"name": "stand4", "x": 0, "y": 0}]},
        "walk_d1": {"frames": [{"name": "walk1", "x": 0, "y": 0}]},
        "walk_d2": {"frames": [{"name": "walk2", "x": 0, "y": 0}]}})");
    EXPECT_EQ(skin->sheetCount, 2);
    EXPECT_EQ(firstFrame(*skin, "walk", 2), "walk2");
    EXPECT_EQ(firstFrame(*skin, "walk", 6), "walk2 mirrored");
    EXPECT_EQ(firstFrame(*skin, "walk", 7), "walk1 mirrored");
    EXPECT_EQ(firstFrame(*skin, "run", 3), "walk2");
    EXPECT_EQ(firstFrame(*skin, "dead", 0), "stand4");
    // Directions outside 0 to 7 wrap by eight, also below zero: -2 becomes 6, and INT_MAX, one
    // less than a multiple of eight, becomes 7.
    EXPECT_EQ(firstFrame(*skin, "walk", -2), "walk2 mirrored");
    EXPECT_EQ(firstFrame(*skin, "walk", INT_MAX), "walk1 mirrored");
    // The frame has no interval, so the length of the entry comes from STAND_GAP.
    EXPECT_DOUBLE_EQ(skin->find("stand", 4).entry->seconds, STAND_GAP);
}

TEST(AnimationDescriptor, ReadsTheOlderFormsAliasesAndMirrorRecords) {
    // A string value is an alias, and a record with flip shows that direction mirrored. Direction
    // 5 thus leads over 3 to walk_d0, hence "up mirrored", while 6 has frames of its own and is
    // not mirrored from anything. Without a files list the skin counts as having one sheet.
    const auto skins = AnimationDescriptor::parseTable(R"({"old": {"suffix": ".pvr.ccz",
        "walk_d0": {"frames": [{"name": "up", "x": 1, "y": 1, "interval": 6}]},
        "walk_d6": {"frames": [{"name": "left", "x": 1, "y": 1, "interval": 6}]},
        "walk_d3": "walk_d0", "walk_d5": {"dir": "x", "flip": 3}}})");
    const auto& skin = *skins.at("old");
    EXPECT_EQ(skin.sheetCount, 1);
    EXPECT_EQ(firstFrame(skin, "walk", 3), "up");
    EXPECT_EQ(firstFrame(skin, "walk", 5), "up mirrored");
    EXPECT_EQ(firstFrame(skin, "walk", 6), "left");
}

// The descriptions of every skin ever shown stayed for the process, so that the heap grew as long as play met new
// monsters and effects.
TEST(AnimationDescriptor, ThoseOfSkinsNoLongerShownAreLetGoWithinABoundAndThoseShownStay) {
    constexpr int SKINS = 40;
    for (int skin = 0; skin < SKINS; ++skin) {
        std::string actions = "{\"files\": [\"a\"]";
        for (int dir = 0; dir < 8; ++dir) {
            actions += fmt::format(",\"walk_d{}\": {{\"frames\": [", dir);
            // The names are long and differ by skin, direction and frame, so that each of a skin's
            // 160 frames costs a string of its own on the heap.
            for (int frame = 0; frame < 20; ++frame)
                actions += fmt::format("{}{{\"name\": \"skin{}/a walking frame {}_{}.png\", \"x\": 1, \"y\": 2}}",
                                       frame ? "," : "", skin, dir, frame);
            actions += "]}";
        }
        files::write(scratchFolder() / fmt::format("movieauto/skin{}.json", skin), actions + "}");
    }
    Files::getInstance().addSearchFolder(scratchFolder());
    // Held to the end of the test, which is what makes skin0 count as shown while the others come
    // and go.
    const auto shown = descriptorOf(TYPE_MONSTER, "skin0");
    ASSERT_TRUE(shown);
    // Starts at 1 to leave skin0 alone. Each result is dropped at once, so none of these 39 skins
    // stays held.
    const auto showEach = [] {
        for (int skin = 1; skin < SKINS; ++skin) EXPECT_TRUE(descriptorOf(TYPE_MONSTER, fmt::format("skin{}", skin)));
    };
    // Each takes some 20 KB, so that they would hold 0.8 MB if all stayed.
    EXPECT_TRUE(staysWithin(2 * AnimationDescriptor::UNHELD_BOUND, showEach));
    EXPECT_EQ(descriptorOf(TYPE_MONSTER, "skin0"), shown) << "the skin shown is the one read at first";
}

TEST(ShippedSkins, KeepTheirTimingAndHaveEveryFrameInTheirSheets) {
    const struct {
        const char *type, *skin, *action;
        int sheets;
        size_t frames;
        // The length of the whole action in sixtieths of a second: 6 ticks are 0.1 s.
        int ticks;
        const char* first;
    } cases[] = {
        {TYPE_MONSTER, "10005", "hurt", 1, 1, 6, "10005/hurt_d2_6.png"},
        {TYPE_MONSTER, "1000011", "run", 2, 8, 24, "1000011/run_d2_0.png"},
        {TYPE_MONSTER, "10000110", "walk", 1, 11, 55, "10000110/walk_d2_0.png"},
        {TYPE_MONSTER, "10000001", "walk", 1, 8, 88, "10000001/stand_d4_0.png"},
        {TYPE_PLAYER, "11021007", "attack", 1, 7, 73, "11021007/attack_d2_0.png"},
        {TYPE_PLAYER, "11010000", "magic", 1, 7, 28, "11010000/magic_d2_0.png"},
        {TYPE_PLAYER, "11011037", "attack", 18, 8, 81, "11011037/attack_d2_0.png"},
        {TYPE_EFFECT, "1074", "1074", 1, 8, 64, "1074/defalut_0.png"},
        {TYPE_EFFECT, "1022003_0", "1022003_0", 1, 10, 80, "1022003_0/defalut_0.png"},
        {TYPE_EFFECT, "itemsColor", "color7", 1, 10, 60, "itemsColor/color7_0.png"},
        {TYPE_NPC, "elder", "stand", 1, 6, 72, "elder/defalut_0.png"},
    };
    auto& frames = SpriteFrameCache::getInstance();
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.skin);
        const auto skin = descriptorOf(expected.type, expected.skin);
        ASSERT_TRUE(skin);
        EXPECT_EQ(skin->sheetCount, expected.sheets);
        // An action's frames may lie in any of the skin's sheets, so all are added before a frame
        // is looked for.
        for (int i = 0; i < skin->sheetCount; ++i)
            frames.addSpriteFrames(sheetFiles(expected.type, expected.skin, i).plist);
        const AnimationEntry& entry = *skin->find(expected.action, 2).entry;
        EXPECT_EQ(entry.frames.size(), expected.frames);
        EXPECT_NEAR(entry.seconds * 60, expected.ticks, 0.01);
        EXPECT_EQ(entry.frames.front().name, expected.first);
        for (const auto& frame : entry.frames) EXPECT_TRUE(frames.findFrame(frame.name)) << frame.name;
    }
}

TEST(ShippedSkins, CoverEveryMonsterWeaponAndGarment) {
    const auto expectSheet = [](std::string_view type, const std::string& skin) {
        EXPECT_TRUE(SpriteFrameCache::getInstance().hasPicture(sheetFiles(type, skin, 0).texture)) << type << skin;
    };
    for (auto monster : gameconfig::monsterVO()) expectSheet(TYPE_MONSTER, monster.npcPicId());
    for (auto item : gameconfig::itemVO()) {
        // Pictures beginning with 101 or 102 are worn, and have a figure and an effect for each
        // sex, named by putting the sex in front: 1011037 needs the player skins 11011037 and
        // 21011037 and the effects 11011037_1 and 21011037_1. Other items, and those without a
        // picture, are passed over.
        const std::string& picture = item.s5picName();
        if (!picture.starts_with("101") && !picture.starts_with("102")) continue;
        for (const char* sex : {"1", "2"}) {
            expectSheet(TYPE_PLAYER, sex + picture);
            expectSheet(TYPE_EFFECT, sex + picture + "_1");
        }
    }
}

}  // namespace

}  // namespace animationDescriptorTest
