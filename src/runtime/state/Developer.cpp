/*
 * Reads the developer's switches from an optional settings file and decides whether the log is
 * opened.
 */
#include "runtime/state/Developer.h"

#include <nlohmann/json.hpp>

#include "base/Containers.h"
#include "base/Failure.h"
#include "platform/Files.h"
#include "platform/LaunchOptions.h"
#include "runtime/util/UserKeys.h"

namespace {

constexpr char SETTINGS_FILE[] = "selfDev.json";
constexpr char TERMINAL_SWITCH_WORD[] = "openterminal";
constexpr char LOOPBACK[] = "127.0.0.1";

bool isTerminalForced() {
    const std::string address = GameUtil::getUserKey("moxterminalIp");
    // Both keys must be set: the switch word, and an address other than loopback.
    return GameUtil::getUserKey("forceopenterminal") == TERMINAL_SWITCH_WORD && !address.empty() && address != LOOPBACK;
}

}  // namespace

SelfDev::SelfDev() {
    const auto content = Files::getInstance().read(SETTINGS_FILE);
    if (!content) return;
    try {
        const auto settings = nlohmann::json::parse(*content);
        // Each current value is its own fallback, so an absent key keeps the default. A value of
        // the wrong type throws: the fields read before it stay set, and those after it keep their
        // defaults.
        logConf = settings.value("logConf", logConf);
        printResPath = settings.value("printResPath", printResPath);
        justformox = settings.value("justformox", justformox);
        showSliceForTest = settings.value("showSliceForTest", showSliceForTest);
        isGoNewFB = settings.value("isGoNewFB", isGoNewFB);
        testname = settings.value("testname", testname);
    } catch (const nlohmann::json::exception& error) {
        Failures::report(Failure::Kind::DamagedFile, fmt::format("{}: {}", SETTINGS_FILE, error.what()));
    }
}

bool SelfDev::prints(std::string_view name) const {
    // `enable_all_print` overrules the entry for a single name.
    return valueOr(logConf, "enable_all_print") || valueOr(logConf, name);
}

void initLog() {
    if (LaunchOptions::getInstance().debug || isTerminalForced()) Log::open();
}
