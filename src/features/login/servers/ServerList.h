#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/state/DataGlobal.h"

inline constexpr char SERVER_STATUS_MAINTENANCE[] = "1";
inline constexpr char SERVER_STATUS_NOT_OPEN[] = "2";

/// A server's share of the recommendations. The shares lie end to end on 0 to 100.
struct RecommendEntry {
    std::string name;
    double min = 0;
    double max = 0;
};

/// One answer of the server-list service, without the servers that serve another client version.
struct ServerListAnswer {
    std::vector<RecommendEntry> recommend;
    std::vector<ServerEntry> list;            ///< in the answer's order
    std::vector<ServerEntry> infoindextable;  ///< newest first
    /// The server for a player who has not chosen one.
    std::optional<ServerEntry> defaultserverinfo;
    std::string maintainText;

    /// A new weighted draw on each call; the newest server when it hits no share.
    std::string pickRecommendedServer() const;
};

namespace login {

/// An answer, or the words that tell the player why it could not be read.
struct ParsedServerList {
    std::optional<ServerListAnswer> answer;
    std::string failure;
};

/// Reads the JSON or the binary form.
ParsedServerList parseServerList(std::string_view body);

/// The server id: all digits of the name, run together.
std::optional<int64_t> serverIdOf(std::string_view name);
/// "10月20日"; empty when the server has no opening time.
std::string openingDateOf(const ServerEntry& server);

/// The status that the latest list gave the server; empty for an unknown one.
std::string statusOf(std::string_view name);
/// True for developers, who may enter a server that is under maintenance or not open yet.
bool isNeedConsiderStatus();
/// Why the player may not enter the server, as rich text; nothing when they may.
std::optional<std::string> refusalOf(std::string_view name);

/// The setting "moxplatformname", trimmed.
std::string localPlatformName();
/// Whether a channel or platform name is one of the developers'.
bool isDeveloperName(std::string_view name);

}  // namespace login
