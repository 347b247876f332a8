/*
 * Makes the addresses that the update service is asked at and turns the headers of its answer into
 * a `Plan`. The answer goes through `parseHttpHeads`, which lowers the header names, to
 * `readPlan`, where `examine` weighs the flags and `readPackages` checks the values that go into
 * addresses and file names. Settings, launch options and the current version are read afresh at
 * each call. Nothing is kept here, but `adoptChannelNumber` changes the number held by `Version`,
 * so it has to run before addresses are made from that number.
 */
#include "app/update/UpdateService.h"

#include <fmt/format.h>

#include "app/update/ClientVersion.h"
#include "base/Text.h"
#include "base/WebAddress.h"
#include "platform/Files.h"
#include "platform/LaunchOptions.h"
#include "platform/bridges/Bridges.h"
#include "platform/bridges/Device.h"
#include "platform/storage/UserDefault.h"
#include "runtime/state/Version.h"

namespace updateService {
namespace {

constexpr std::string_view DEVELOPER_SWITCH_WORD = "developer";

/// The fields of the version header.
enum Field { NEW_VERSION, MAINTENANCE, INSTALL_PACKAGE, HOT_UPDATE, HOT_UPDATE_PLATFORM, FIELD_COUNT };

std::string trimmedSetting(std::string_view key) {
    return std::string(text::trim(UserDefault::getString(key)));
}

std::string valueOf(const Headers& headers, const std::string& name) {
    const auto found = headers.find(name);
    return found == headers.end() ? "" : found->second;
}

/// False when a header holds what must not go into an address or a file name.
bool readPackages(const Headers& headers, Plan& plan) {
    for (const std::string& step : text::split(valueOf(headers, "k7rm2_old_version"), "#")) {
        const auto build = parseBuild(step);
        if (!build) return false;
        plan.midVersionTab.push_back(*build);
    }
    // The new build closes the chain: steps 101 and 102 on the way to build 105 give 101, 102,
    // 105.
    plan.midVersionTab.push_back(plan.newBuild);

    const std::string localBuild = valueOf(headers, "k7rm2_local_ver");
    plan.localBuild = parseBuild(localBuild);
    // A missing header leaves the start at the client's build, while one that is there but is no
    // build refuses the whole answer.
    if (!localBuild.empty() && !plan.localBuild) return false;

    const std::string base = valueOf(headers, "k7rm2_update_url");
    if (!base.empty() && !base.starts_with("http://") && !base.starts_with("https://")) return false;
    plan.packageBase = (base.empty() ? trimPlatform(serverUrl()) : normalUrl(base)) + "hotupdate/";

    const std::string path = valueOf(headers, "k7rm2_update_plat_url");
    // Encoding also turns the slashes into %2F; they are put back so that the path keeps its
    // folders. The containment check below looks at the path as it was sent, before encoding.
    plan.platformPath = text::replaceAll(text::urlEncode(path), "%2F", "/");
    return path.empty() || files::isContained(path);
}

Plan::Kind examine(const Headers& headers, Plan& plan) {
    // The service's own error text replaces the default one when it sent no version header at all.
    if (!headers.contains("k7rm2_version") && headers.contains("k7rm2_error")) plan.error = headers.at("k7rm2_error");
    const auto fields = text::split(valueOf(headers, "k7rm2_version"), "#");
    if (fields.size() < FIELD_COUNT) return Plan::Kind::Unreadable;
    const auto isSet = [&](Field flag) { return text::toReal(fields[flag]) == 1.0; };
    // Looked at before the version is parsed, so maintenance is reported even when the first field
    // holds no version.
    if (isSet(MAINTENANCE)) return Plan::Kind::Maintenance;

    const auto newBuild = parseVersion(fields[NEW_VERSION]);
    if (!newBuild) return Plan::Kind::BadVersion;
    if (isSet(INSTALL_PACKAGE)) return Plan::Kind::InstallPackage;
    if (!isSet(HOT_UPDATE) && !isSet(HOT_UPDATE_PLATFORM)) return Plan::Kind::UpToDate;

    // Set before `readPackages`, which puts it at the end of the chain.
    plan.newBuild = *newBuild;
    plan.isHotupdatePlatform = isSet(HOT_UPDATE_PLATFORM);
    if (!readPackages(headers, plan)) return Plan::Kind::Unreadable;
    // With the platform flag alone there are no common packages to fetch, though their headers
    // have been checked all the same.
    if (!isSet(HOT_UPDATE)) plan.midVersionTab.clear();
    return Plan::Kind::HotUpdate;
}

}  // namespace

std::string domainUrl() {
    return normalUrl(LaunchOptions::getInstance().serviceUrl);
}

std::string serverUrl() {
    const std::string other = trimmedSetting("ckdg170tku");
    // Both settings are needed: an address without the developer word is ignored.
    if (other.empty() || trimmedSetting("moxplatformname") != DEVELOPER_SWITCH_WORD) return domainUrl();
    return normalUrl(other + LaunchOptions::getInstance().channel);
}

std::string versionFileUrl() {
    const bool ios = UpdateHelper::isIosDevice();
    return fmt::format("{}version.php?platform={}&device={}&uuid={}&version={}{}&updateVer=1.0",
                       trimPlatform(serverUrl()), text::urlEncode(LaunchOptions::getInstance().channel),
                       ios ? "ios" : "android", text::urlEncode(ios ? getIosFacNo() : getAndroidFacNo()),
                       text::urlEncode(Version::getInstance().currentVersion),
                       ios ? fmt::format("&iosAudit={:d}", Bridges::getInstance().iosAudit) : "");
}

void adoptChannelNumber() {
    const std::string channel = UpdateHelper::getChannel();
    std::string& number = Version::getInstance().ChannelNumber;
    // An empty number stays empty; the package's channel replaces one that is already there.
    if (!channel.empty() && channel != "default" && !number.empty()) number = channel;
}

Headers parseHttpHeads(std::string_view lines) {
    Headers headers;
    for (const std::string& line : text::split(lines, "\r\n")) {
        // The split is at the first colon, so a value that holds colons itself stays whole. The
        // status line has none and is skipped; of two headers with the same name the later one
        // counts.
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        headers[text::toLower(text::trim(line.substr(0, colon)))] = text::trim(line.substr(colon + 1));
    }
    return headers;
}

Plan readPlan(const Headers& headers) {
    Plan plan;
    // Read apart from the kind, so it holds even when the rest of the answer is unreadable.
    plan.isAuditPackage = valueOf(headers, "k7rm2_audit") == "1";
    plan.kind = examine(headers, plan);
    return plan;
}

}  // namespace updateService
