/*
 * Builds web queries for the log service and sends them, and prints diagnostics for developers.
 * The send functions assemble their query from encoded values and pass it to `report`, which adds
 * scheme and host and hands the address to Http::notify without waiting for an answer. The
 * printing functions compare or remember data and write through gprint.
 */
#include "runtime/util/Reports.h"

#include <fmt/format.h>

#include <cctype>

#include "base/Log.h"
#include "base/Text.h"
#include "platform/net/Http.h"
#include "runtime/net/NetManager.h"
#include "runtime/state/CommonConfig.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/state/Version.h"
#include "tables/elementpos.h"
#include "tables/npcBaseVo.h"

namespace GameUtil {
namespace {

// Puts `query` into the address as it is, so callers must run free text through encodeURI first;
// otherwise an "&" in a value would start a new field.
void report(std::string_view page, std::string_view query) {
    // The log service is addressed with the scheme of WindowUrl; anything that does not begin with
    // "https:" gives http.
    const char* scheme = commonConfig().WindowUrl.starts_with("https:") ? "https" : "http";
    Http::notify(fmt::format("{}://{}/{}?{}", scheme, gameGlobal().donmain_log_url, page, query));
}

std::string errorQuery(std::string_view error) {
    // Error "boom" in version 1.2 becomes "boom ,1_2" and is sent as error=boom+%2C1%5F2.
    const std::string version = text::replaceAll(Version::getInstance().currentVersion, ".", "_");
    return "error=" + encodeURI(fmt::format("{} ,{}", error, version));
}

}  // namespace

std::string encodeURI(std::string_view text) {
    std::string encoded;
    // The bytes are taken as unsigned because std::isalnum is undefined for negative values. The
    // test against 0x80 keeps it from accepting bytes of longer characters under some locale, so 年
    // always becomes %E5%B9%B4.
    for (const unsigned char byte : text) {
        if (byte == ' ') {
            encoded += '+';
        } else if ((byte < 0x80 && std::isalnum(byte)) || byte == '.' || byte == '-') {
            encoded += static_cast<char>(byte);
        } else {
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

void sendError(std::string_view error) {
    report("skriperror.php", errorQuery(error));
}

void sendTestError(std::string_view error) {
    report("skriperrortest.php", errorQuery(error));
}

void sendShenHeLog(std::string_view panel) {
    if (!dataGlobal().isShenHeFu() || gameGlobal().isDebug) return;
    report("skriperror.php", fmt::format("account={}&role_id={}&server_id={}&panel=+{}",
                                         encodeURI(NetManager::getInstance().currentAccount), dataGlobal().myId,
                                         gameGlobal().real_server_id, encodeURI(panel)));
}

void printResPath(std::string_view path, Resource kind) {
    GameGlobal& game = gameGlobal();
    // The insertion has to stay last: a path is remembered only when it is really printed, so
    // paths met while the switch is off still appear later. Both kinds share one set, so a path
    // printed as one kind is not printed again as the other.
    if (!game.isDebug || !game.printResPath || path.empty() || !game.printResPathCash.emplace(path).second) return;
    gprint("{}{}", kind == Resource::Effect ? "特效plist名字：" : "加载资源路径:", path);
}

void check_npc_elementpos() {
    // Each placement lands in exactly one list. Positions agree only if both coordinates are
    // equal.
    std::vector<std::string> unknown, agreeing, differing;
    for (const auto place : gameconfig::elementpos()) {
        const auto npc = gameconfig::npcBaseVo().find(place.id());
        if (!npc) {
            unknown.push_back(std::to_string(place.id()));
        } else if (npc->xpos() == place.tx() && npc->ypos() == place.ty()) {
            agreeing.push_back(fmt::format("{}, {}", place.id(), npc->name()));
        } else {
            // The NPC table's position comes first, then that of the placement.
            differing.push_back(fmt::format("{},{},{},{},{},{}", place.id(), npc->name(), npc->xpos(), npc->ypos(),
                                            place.tx(), place.ty()));
        }
    }
    for (const auto& list : {unknown, agreeing, differing}) gprint("{}", text::join(list, "\n"));
}

}  // namespace GameUtil
