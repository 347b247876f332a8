#include "game/packages/ResourcePackages.h"

#include <fmt/format.h>

#include "config/PackageList.h"
#include "platform/storage/UserDefault.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/Version.h"

namespace {

std::string statusKey(const ResourcePackage& package) {
    const bool isMain = package.list == ResourcePackage::List::Main;
    return fmt::format("{}{}", isMain ? "setloadstatus" : "setgoogleloadstatus", package.number);
}

}  // namespace

std::vector<ResourcePackage> ResourcePackage::all() {
    std::vector<ResourcePackage> packages;
    const auto append = [&](List list, const std::vector<int64_t>& sizes) {
        for (int number = 1; number <= std::ssize(sizes); ++number) packages.push_back({number, list});
    };
    if (dataGlobal().isGooglePlatform()) append(List::Google, Version::getInstance().segGooglePackageInfo);
    append(List::Main, Version::getInstance().segPackageInfo);
    return packages;
}

bool ResourcePackage::isLoaded() const {
    return UserDefault::getString(statusKey(*this)) == SEG_STATUS_LOADED;
}

void ResourcePackage::setStatus(const char* status) const {
    if (UserDefault::getString(statusKey(*this)) != status) UserDefault::setString(statusKey(*this), status);
}

std::string ResourcePackage::name() const {
    return fmt::format("{}{}", list == List::Main ? "exclude" : "google", number);
}

std::vector<std::string> ResourcePackage::files() const {
    return config::packageFiles(name());
}
