#include "app/update/ClientVersion.h"

#include <nlohmann/json.hpp>

#include "base/Failure.h"
#include "base/Text.h"
#include "game/packages/PackageFetcher.h"
#include "platform/Files.h"
#include "platform/formats/Documents.h"
#include "runtime/state/Version.h"

namespace {

void readVersionFile(Version& version) {
    const nlohmann::json file = documents::loadJson("config/Version.json");
    if (!file.is_object()) return;
    if (const auto current = file.value("currentVersion", ""); parseVersion(current)) version.currentVersion = current;
    version.gameVersionInfo = file.value("gameVersionInfo", version.gameVersionInfo);
    version.segPackageInfo = file.value("segPackageInfo", version.segPackageInfo);
    version.segGooglePackageInfo = file.value("segGooglePackageInfo", version.segGooglePackageInfo);
    version.minsupportedversion = file.value("minsupportedversion", version.minsupportedversion);
}

}  // namespace

std::optional<int64_t> parseBuild(std::string_view text) {
    return text::isDigits(text) ? text::toInt(text) : std::nullopt;
}

std::optional<int64_t> parseVersion(std::string_view version) {
    const auto numbers = text::split(version, ".");
    if (numbers.size() != 4 || !std::ranges::all_of(numbers, text::isDigits)) return std::nullopt;
    return parseBuild(numbers.back());
}

void reloadCurrentVersion() {
    Version& version = Version::getInstance();
    guarded("config/Version.json", [&] { readVersionFile(version); });
    if (const auto build = parseBuild(text::trim(Files::getInstance().read(VERSION_DIFF).value_or("")))) {
        version.currentVersion.resize(version.currentVersion.rfind('.') + 1);
        version.currentVersion += std::to_string(*build);
    }
}
