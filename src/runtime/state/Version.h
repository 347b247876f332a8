#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Singleton.h"

/// The client's version, its resource packages and its channel tag. The update screens raise or replace some of it.
struct Version : Singleton<Version> {
    Version();

    /// As `minsupportedversion`: downloaded packages stay valid through every update.
    static constexpr std::int64_t ALWAYS_SUPPORTED = 999999999999;
    /// As `ChannelNumber`: no special channel.
    static constexpr char NO_CHANNEL[] = "zevi";

    std::string currentVersion = "1.0.0.1648";
    /// The version again, and the name of the notice page.
    std::array<std::string, 2> gameVersionInfo{currentVersion, "B0.0.1"};
    /// The size in bytes of each package, in package order.
    std::vector<std::int64_t> segPackageInfo;
    std::vector<std::int64_t> segGooglePackageInfo{26799158};
    std::int64_t minsupportedversion = ALWAYS_SUPPORTED;
    bool is_android64 = true;
    std::string ChannelNumber = NO_CHANNEL;
};
