/*
 * Turns an answer of the server-list service, JSON or binary, into a ServerListAnswer, and answers
 * questions about single servers. Both readers feed an AnswerBuilder, which drops the servers of
 * other client builds and, in finish, sorts the rest by opening time and draws the default. The
 * status questions work on dataGlobal().serverlist, not on the parsed answer, so parsing alone
 * does not change what refusalOf says.
 */
#include "features/login/servers/ServerList.h"

#include <nlohmann/json.hpp>

#include "base/Bytes.h"
#include "base/Containers.h"
#include "base/Random.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "platform/formats/Documents.h"
#include "runtime/state/Version.h"
#include "runtime/util/UserKeys.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/Markup.h"

namespace {

/// A server serves the clients whose build number is closer to its own than this.
constexpr int64_t BUILD_TOLERANCE = 20;
constexpr int64_t MAX_PORT = 65535;

// Both ends of a share count and the first hit wins. Rates of 30 and 50 lie as 0 to 30 and 30 to
// 80: a draw of 30 takes the first, a draw of 90 hits none and gives the fallback.
std::string drawRecommended(const std::vector<RecommendEntry>& shares, const std::string& fallback) {
    const double draw = Random::real(0, 100);
    const auto* hit = findIf(shares, [draw](const auto& share) { return share.min <= draw && draw <= share.max; });
    return hit ? hit->name : fallback;
}

bool servesThisClient(std::string_view clientver) {
    const auto parts = text::split(Version::getInstance().currentVersion, ".");
    if (parts.size() < 4) return true;
    const int64_t own = text::toInt(parts[2]).value_or(0) * 1000000 + text::toInt(parts[3]).value_or(0);
    const int64_t served = text::toInt(clientver).value_or(0);
    return own == 0 || served == 0 || (served > own - BUILD_TOLERANCE && served < own + BUILD_TOLERANCE);
}

/// Gathers what either form says.
class AnswerBuilder {
public:
    void recommend(std::string name, std::string_view rate) {
        const double from = answer.recommend.empty() ? 0 : answer.recommend.back().max;
        answer.recommend.push_back({std::move(name), from, from + text::toReal(rate).value_or(0)});
    }

    void add(ServerEntry server, std::string_view clientver) {
        if (servesThisClient(clientver)) answer.list.push_back(std::move(server));
    }

    ServerListAnswer finish() {
        answer.infoindextable = answer.list;
        // Times compare as text, which is also their order in time when the year comes first, as
        // in 2024-10-20. Equal times keep the answer's order.
        std::ranges::stable_sort(answer.infoindextable, std::greater(), &ServerEntry::time);
        const std::string pick = drawRecommended(answer.recommend, defaultName);
        // The shares are not filtered by client build, so the drawn name may belong to a server
        // that add dropped; the first one left then stands in.
        const auto* picked = findIf(answer.list, [&](const auto& server) { return server.name == pick; });
        if (!answer.list.empty()) answer.defaultserverinfo = picked ? *picked : answer.list.front();
        return std::move(answer);
    }

    ServerListAnswer answer;
    std::string defaultName;
};

int portOf(std::string_view digits) {
    const int64_t port = text::toInt(digits).value_or(0);
    return port > 0 && port <= MAX_PORT ? static_cast<int>(port) : 0;
}

/// Throws when the bytes end too early.
ServerListAnswer readBinary(std::string_view body) {
    ByteReader reader(body);
    const auto next = [&reader] { return std::string(reader.string16()); };
    AnswerBuilder builder;
    for (int left = reader.u16(); left > 0; --left) {
        // The name gets a statement of its own because C++ leaves the order of function arguments
        // open, and the name comes before the rate in the bytes.
        std::string name = next();
        builder.recommend(std::move(name), next());
    }
    builder.defaultName = next();
    const int serverCount = reader.u16();
    builder.answer.maintainText = markup::restoreReferences(next());
    for (int left = serverCount; left > 0; --left) {
        // Braced initialisers run from left to right, so these reads follow the order of the
        // bytes.
        ServerEntry server{.name = next(), .ip = next(), .port = portOf(next()), .status = next(), .time = next()};
        builder.add(std::move(server), next());
        // It must still be read, or the next server would start one string too early.
        next();  // reserved
    }
    return builder.finish();
}

// nlohmann::json keeps an object's keys sorted, so shares and servers come in the order of their
// names. Without weights no share can be hit, and the default name decides.
ServerListAnswer readJson(const nlohmann::json& root) {
    using documents::textOf;
    AnswerBuilder builder;
    builder.defaultName = textOf(root, "default");
    if (const auto weights = root.find("weight"); weights != root.end() && weights->is_object()) {
        for (const auto& weight : weights->items()) builder.recommend(weight.key(), textOf(*weights, weight.key()));
    }
    if (const auto list = root.find("list"); list != root.end() && list->is_object()) {
        for (const auto& [name, entry] : list->items()) {
            builder.add({.name = name,
                         .ip = textOf(entry, "ip"),
                         .port = portOf(textOf(entry, "port")),
                         .status = textOf(entry, "status"),
                         .time = textOf(entry, "time")},
                        textOf(entry, "clientver"));
        }
    }
    return builder.finish();
}

}  // namespace

std::string ServerListAnswer::pickRecommendedServer() const {
    return drawRecommended(recommend, infoindextable.empty() ? "" : infoindextable.front().name);
}

namespace login {

ParsedServerList parseServerList(std::string_view body) {
    ParsedServerList unreadable{.failure = "获取服务器列表失败2"};
    if (text::contains(body, ":{")) {
        const auto root = documents::parseJson(body);
        if (root.is_discarded()) return unreadable;
        if (!root.is_object()) return {.failure = "获取服务器列表失败3"};
        return {.answer = readJson(root)};
    }
    try {
        return {.answer = readBinary(body)};
    } catch (const std::out_of_range&) {
        return unreadable;
    }
}

std::optional<int64_t> serverIdOf(std::string_view name) {
    std::string digits(name);
    std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
    return text::toInt(digits);
}

// Cuts month and day out by position: 2024-10-20 has them at 5 and 8.
std::string openingDateOf(const ServerEntry& server) {
    if (utf8::length(server.time) < 10) return "";
    return utf8::substr(server.time, 5, 2) + "月" + utf8::substr(server.time, 8, 2) + "日";
}

std::string statusOf(std::string_view name) {
    const auto* server = findIn(dataGlobal().serverlist, name);
    return server ? server->status : "";
}

bool isNeedConsiderStatus() {
    return isDeveloperName(dataGlobal().gamePlatForm) || isDeveloperName(localPlatformName()) ||
           dataGlobal().isDevelopDevice;
}

// The order matters: a server missing from the list is refused even to developers, and only after
// that does their exemption skip the status checks.
std::optional<std::string> refusalOf(std::string_view name) {
    const std::string& maintenance = dataGlobal().server_maintain_str;
    if (!dataGlobal().serverlist.contains(name)) return maintenance;
    if (isNeedConsiderStatus()) return std::nullopt;
    if (statusOf(name) == SERVER_STATUS_MAINTENANCE) return maintenance;
    if (statusOf(name) == SERVER_STATUS_NOT_OPEN) return "服务器尚未开启";
    return std::nullopt;
}

std::string localPlatformName() {
    return std::string(text::trim(GameUtil::getUserKey("moxplatformname")));
}

bool isDeveloperName(std::string_view name) {
    return name.starts_with("develo") || name.starts_with("iosdev");
}

}  // namespace login
