#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/Failure.h"

// Every test starts with no singletons, an empty user folder of its own, a manual clock and a seeded random source.
// A reported `Failure` (caught error, missing picture or position, damaged file) fails it.

/// Where the manual clock starts: Wednesday 2024-05-15, 12:00 in UTC+8.
constexpr int64_t TEST_START_TIME = 1715745600;

/// A folder that is removed when the test ends.
std::filesystem::path scratchFolder();

/// Tears the client down and starts afresh with the same user folder, as a restart of the program would.
void restartProcess();
/// Tears the client down and removes its folders, as the end of a test does.
void removeSandbox();

/// While one of these lives, failures are collected instead of failing the test: for absurd input fed on purpose.
class ExpectedFailures {
public:
    ExpectedFailures();
    ExpectedFailures(const ExpectedFailures&) = delete;
    ExpectedFailures& operator=(const ExpectedFailures&) = delete;
    ~ExpectedFailures();

    /// True when a collected failure's text holds `piece`.
    bool mention(std::string_view piece) const;

    std::vector<Failure> collected;

private:
    ExpectedFailures* outer_;
};
