#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// The addresses of the update service and the form of its answers.
namespace updateService {

/// The edition's base address, ending in "/".
std::string domainUrl();
/// The same, unless a developer's local settings lead to another service.
std::string serverUrl();
std::string versionFileUrl();

/// Takes over the sub-channel that the Android install package names.
void adoptChannelNumber();

/// By name in lower case.
using Headers = std::map<std::string, std::string>;
Headers parseHttpHeads(std::string_view lines);

/// What the headers of the version query ask of the client.
struct Plan {
    enum class Kind {
        Unreadable,  ///< `error` says why
        BadVersion,
        Maintenance,
        InstallPackage,
        UpToDate,
        HotUpdate,
    };

    Kind kind = Kind::Unreadable;
    std::string error = "服务器版本文件格式错误";
    bool isAuditPackage = false;
    int64_t newBuild = 0;
    bool isHotupdatePlatform = false;
    /// The builds that the common packages lead to, one after another.
    std::vector<int64_t> midVersionTab;
    /// Where the first of them starts, when not at the client's build.
    std::optional<int64_t> localBuild;
    /// Ends in "hotupdate/".
    std::string packageBase;
    /// Between that and the channel of the platform package; empty for the usual.
    std::string platformPath;
};

Plan readPlan(const Headers& headers);

}  // namespace updateService
