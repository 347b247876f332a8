#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A build number from outside: digits and nothing else, since it goes into file names and addresses.
std::optional<int64_t> parseBuild(std::string_view text);
/// The build number of a version from outside, which must be four such numbers joined by dots.
std::optional<int64_t> parseVersion(std::string_view version);
/// The build number of one of the client's own versions.
inline int64_t buildOf(std::string_view version) {
    return parseVersion(version).value_or(0);
}

/// Brings `Version` up to what the updates have left: "config/Version.json" and the build number of `VERSION_DIFF`.
void reloadCurrentVersion();
