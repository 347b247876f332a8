#include "base/Kept.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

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

}  // namespace keptTest
