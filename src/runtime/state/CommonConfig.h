#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Singleton.h"

/// The chosen game server and the addresses of the web services.
struct CommonConfig : Singleton<CommonConfig> {
    CommonConfig();

    std::string ip;  ///< empty while no server is chosen
    int port = 443;
    std::int64_t serverId = 0;
    std::string platform_name;

    struct DeveloperServer {
        std::string label;
        std::string ip;
        int port = 443;
    };
    std::vector<DeveloperServer> servers;
    /// A fixed choice among `servers`, counted from 1; a debug build then fetches no server list.
    std::optional<int> homeDebugIndex;

    std::string gDomainURL;  ///< base address of the web and update service, ending in "/"
    std::string updateUrl;   ///< host and port of the update service
    std::string WindowUrl;   ///< scheme and host of the web server, without a final "/"
    std::string SegLoadUrl;  ///< base address of the resource packages, ending in "/"
};

inline CommonConfig& commonConfig() {
    return CommonConfig::getInstance();
}
