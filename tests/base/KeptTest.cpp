#include "base/Kept.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Clock.h"
#include "support/Heap.h"

namespace keptTest {

Kept<std::map<std::string, int>> sheets;
Kept<std::unordered_map<int, std::string>> atlases;

TEST(Kept, WhatWasKeptAtTheMarkStaysWhereItWasAndWhatCameSinceIsForgotten) {
    (*sheets)["item"] = 1;
    (*atlases)[7] = "bag";
    const int* item = &sheets->at("item");
    kept::mark();
    (*sheets)["shop"] = 2;
    (*sheets)["item"] = 3;
    for (int each = 0; each < 100; ++each) (*atlases)[each + 100] = "grown";  // rehashed meanwhile
    Kept<std::map<int, std::shared_ptr<int>>> madeSince;
    const auto held = std::make_shared<int>(1);
    (*madeSince)[1] = held;

    kept::forgetSinceMark();
    EXPECT_EQ(*sheets, (std::map<std::string, int>{{"item", 3}}));
    EXPECT_EQ(&sheets->at("item"), item);
    EXPECT_EQ(*atlases, (std::unordered_map<int, std::string>{{7, "bag"}}));
    EXPECT_EQ(held.use_count(), 1) << "the value made since the mark is forgotten whole";
}

// A kept value that ended before the process (a test's own) stayed in the registry, and the next mark read it.
TEST(Kept, OneThatEndsBeforeTheProcessIsNoLongerMarked) {
    auto brief = std::make_unique<Kept<std::map<int, int>>>();
    (**brief)[1] = 1;
    brief.reset();
    kept::mark();  // under the sanitizers, a read of the ended value fails here
    kept::forgetSinceMark();
}

// Within their bound the readings nobody held stayed however long ago they were wanted: over an hour of play the
// bounds filled with the layouts and atlases of panels opened once. Those not wanted for minutes go at the next
// reading; those wanted lately, and those held, stay.
TEST(SharedReadings, LetWhatNobodyHasWantedForMinutesGoWithinTheirBound) {
    using Readings = SharedReadings<int, std::string>;
    Readings readings(1000, [](const std::string& text) { return text.size(); });
    int made = 0;
    const auto read = [&](int file) {
        return readings.get("file" + std::to_string(file), 1, [&] {
            ++made;
            return std::make_shared<const std::string>(100, 'a');
        });
    };
    const std::shared_ptr<const std::string> held = read(0);
    read(1);
    read(2);
    Clock::advance(static_cast<double>(Readings::UNWANTED_MS) / 1000 - 60);
    read(2);
    read(3);
    EXPECT_EQ(readings.unheldBytes(), 300U) << "not yet";
    Clock::advance(120);
    read(4);
    EXPECT_EQ(readings.unheldBytes(), 300U) << "the first let go, the two wanted since kept";
    read(2);
    read(3);
    EXPECT_EQ(made, 5);
    EXPECT_EQ(read(0), held) << "what is held stays";
    read(1);
    EXPECT_EQ(made, 6) << "read again";
}

// Readings of what nobody holds any more, such as the layouts of panels closed long ago, used to stay for the process.
TEST(SharedReadings, LetWhatNobodyHoldsGoBeyondTheirBoundTheLeastLatelyWantedFirst) {
    // Of readings of 100 bytes each, three unheld at most.
    SharedReadings<int, std::string> readings(300, [](const std::string& text) { return text.size(); });
    int made = 0;
    const auto read = [&](int file, int version = 1) {
        return readings.get("file" + std::to_string(file), version, [&] {
            ++made;
            return std::make_shared<const std::string>(100, 'a');
        });
    };
    const std::shared_ptr<const std::string> held = read(0);
    for (int round = 0; round < 3; ++round) {
        for (int file = 1; file <= 50; ++file) {
            read(file);
            EXPECT_LE(readings.unheldBytes(), 300) << file;
        }
    }
    EXPECT_EQ(made, 151);
    EXPECT_EQ(read(0), held) << "what is held stays, however long ago it was wanted";
    read(48);
    read(50);
    read(49);
    EXPECT_EQ(made, 151) << "the lately wanted are kept";
    read(47);
    read(48, 2);
    EXPECT_EQ(made, 153) << "one let go, and one whose file changed, are read again";
    read(50);
    EXPECT_EQ(made, 154) << "wanted longest ago of the unheld, so let go first";
    readings.want("file47");
    read(1);
    read(47);
    EXPECT_EQ(made, 155) << "counted as wanted by a reader that kept it, so kept";
}

// Each reading was kept by a `std::filesystem::path`, which holds each part of the path apart besides its text: some
// 700 bytes for a path of a dozen parts, as much again as an effect's atlas of a kilobyte that the readings bound.
TEST(SharedReadings, KeepEachReadingForLittleMoreThanItsPathsText) {
    constexpr int FILES = 400;
    constexpr size_t PER_READING = 256;  // the map's entry and the path's text, some 190 bytes
    SharedReadings<int, std::string> readings(0, [](const std::string& text) { return text.size(); });
    const auto value = std::make_shared<const std::string>(100, 'a');
    std::vector<std::shared_ptr<const std::string>> held;
    held.reserve(FILES);
    const size_t before = heapBytes();
    for (int file = 0; file < FILES; ++file) {
        const std::string path = "/opt/game/art/effect/skills/fire/burst/sheets/large/frames/" + std::to_string(file) +
                                 "/skill_fire_burst_large.plist";
        held.push_back(readings.get(path, 1, [&] { return value; }));
    }
    EXPECT_LE(heapBytes() - before, FILES * PER_READING);
    EXPECT_EQ(readings.get("/opt/game/art/effect/skills/fire/burst/sheets/large/frames/7/skill_fire_burst_large.plist",
                           1, [] { return std::make_shared<const std::string>(); }),
              value)
        << "found again by its path";
}

}  // namespace keptTest
