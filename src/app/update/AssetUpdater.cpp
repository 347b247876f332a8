#include "app/update/AssetUpdater.h"

#include <fmt/format.h>

#include "app/update/ClientVersion.h"
#include "base/Text.h"

namespace {

AssetUpdater::Result resultOf(PackageFetcher::Outcome outcome) {
    switch (outcome) {
        case PackageFetcher::Outcome::Unpacked: return AssetUpdater::Result::Updated;
        case PackageFetcher::Outcome::NetworkFailure: return AssetUpdater::Result::Network;
        default: return AssetUpdater::Result::Uncompress;
    }
}

}  // namespace

void AssetUpdater::update() {
    if (std::exchange(busy_, true)) return;
    loader_.getContent(setup_.versionUrl, [this](LoadStatus status, const HttpResponse& response) {
        if (status != LOAD_STATUS_OK) return finish(Result::Network);
        onVersion(text::trim(response.body));
    });
}

void AssetUpdater::onVersion(std::string_view answer) {
    if (answer == "install") return finish(Result::InstallPackage);
    if (answer == "stop") return finish(Result::Stop);
    const auto newBuild = parseVersion(answer);
    if (!newBuild) return finish(Result::Unknown);
    const int64_t build = buildOf(setup_.currentVersion);
    if (*newBuild <= build) return finish(Result::NoNewVersion);

    const std::string archive = fmt::format("update_{}_{}.zip", build, *newBuild);
    fetcher_.fetch({.url = setup_.packageUrl + archive,
                    .fileName = archive,
                    .expected = {.name = archive, .fromBuild = build, .toBuild = *newBuild},
                    .currentBuild = build,
                    .onProgress = setup_.onProgress,
                    .onDone = [this](PackageFetcher::Outcome outcome) { finish(resultOf(outcome)); }});
}

void AssetUpdater::finish(Result result) {
    busy_ = false;
    setup_.onResult(result);
}
