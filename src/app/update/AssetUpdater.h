#pragma once

#include "game/packages/PackageFetcher.h"

/// The older way to update, in one package. The version address answers with the newest version, "install" or "stop";
/// the package from build 1648 to build 1700 is "update_1648_1700.zip" below the package address.
class AssetUpdater {
public:
    enum class Result { Updated, NoNewVersion, Network, Uncompress, InstallPackage, Stop, Unknown };

    struct Setup {
        std::string packageUrl;
        std::string versionUrl;
        std::string currentVersion;
        SkripFileLoader::ProgressCb onProgress;
        std::function<void(Result)> onResult;
    };

    explicit AssetUpdater(Setup setup) : setup_(std::move(setup)) {}

    /// Runs one check, unless one is running.
    void update();

private:
    void onVersion(std::string_view answer);
    void finish(Result result);

    Setup setup_;
    bool busy_ = false;
    SkripFileLoader loader_;
    PackageFetcher fetcher_;
};
