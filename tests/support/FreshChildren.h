#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Sandbox.h"

/// While one lives, a death test's child is the test program started afresh (it runs the test again up to the death
/// test's statement) rather than a fork of this process. A fork holds only the thread that made it: a lock that
/// another thread held at that moment (the allocator's, the loader's) stays taken in the child for good, and the
/// child hangs on its first use.
class FreshChildren {
public:
    FreshChildren() : style_(GTEST_FLAG_GET(death_test_style)), names_(std::getenv(PARENTS_FOLDER) == nullptr) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (names_) ::setenv(PARENTS_FOLDER, scratchFolder().c_str(), 1);
    }
    FreshChildren(const FreshChildren&) = delete;
    FreshChildren& operator=(const FreshChildren&) = delete;
    ~FreshChildren() {
        if (names_) ::unsetenv(PARENTS_FOLDER);
        GTEST_FLAG_SET(death_test_style, style_);
    }

    /// The parent's scratch folder, in the parent and in its children alike (a child's own is another): where a child
    /// writes what the parent reads.
    static std::filesystem::path parentsFolder() { return std::getenv(PARENTS_FOLDER); }

private:
    static constexpr const char* PARENTS_FOLDER = "EMBERSONG_PARENTS_SCRATCH_FOLDER";

    std::string style_;
    bool names_;
};
