/*
 * Runs one download at a time, with `current_` as the lock: it is set when a fetch begins and
 * stays set through failures and the wait before a retry. The outcome of a fetch reaches
 * `onFetched`; a success marks the package loaded, frees `current_` and lets `startNext` look for
 * the first package not yet loaded. Progress and outcome go to the callbacks of the latest
 * `start`.
 */
#include "game/packages/SegLoadModule.h"

#include <algorithm>

#include "runtime/Hook.h"
#include "runtime/state/CommonConfig.h"
#include "runtime/state/DataGlobal.h"

namespace {

constexpr double RETRY_SECONDS = 3;

}  // namespace

void SegLoadModule::init() {
    listen<EventType::GAME_ENTER>(&SegLoadModule::onGameEnter);
    FrameWatch::getInstance().getNowProgress = [] { return getInstance().getNowProgress(); };
}

int SegLoadModule::check() {
    return ResourcePackage{1}.isLoaded() ? 0 : FIRST_PACKAGE_MISSING;
}

// While a package is under way only the callbacks change hands: they then hear about that package,
// not the requested one.
void SegLoadModule::start(int package, std::function<void(int)> onDone, std::function<void(int)> onProgress) {
    onDone_ = std::move(onDone);
    onProgress_ = std::move(onProgress);
    if (!current_) fetch({package});
}

void SegLoadModule::clearCallBack() {
    onDone_ = onProgress_ = nullptr;
}

std::optional<FrameWatch::DownloadProgress> SegLoadModule::getNowProgress() const {
    if (!current_) return std::nullopt;
    return FrameWatch::DownloadProgress{current_->number, static_cast<double>(percent_)};
}

void SegLoadModule::onGameEnter() {
    forFirstLoading_ = false;
    startNext();
}

void SegLoadModule::startNext() {
    if (current_ || forFirstLoading_) return;
    const auto packages = ResourcePackage::all();
    const auto missing = std::ranges::find_if_not(packages, &ResourcePackage::isLoaded);
    if (missing != packages.end()) fetch(*missing);
}

void SegLoadModule::fetch(ResourcePackage package) {
    current_ = package;
    percent_ = 0;
    const std::string archive = package.name() + ".zip";
    fetcher_.fetch({.url = commonConfig().SegLoadUrl + archive,
                    .fileName = archive,
                    .expected = {.name = archive},
                    .onProgress = [this](const LoadProgress& progress) { setPercent(progress.percent); },
                    .onDone = [this, package](PackageFetcher::Outcome outcome) { onFetched(package, outcome); }});
}

void SegLoadModule::onFetched(ResourcePackage package, PackageFetcher::Outcome outcome) {
    // The status is set first, because `startNext` would otherwise find this package missing and
    // fetch it again.
    if (outcome == PackageFetcher::Outcome::Unpacked) {
        package.setStatus(SEG_STATUS_LOADED);
        for (const std::string& file : package.files()) dataGlobal().segCache.erase(file);
        setPercent(100);
        // Freed before the callback runs, so that the callback may call `start` for another
        // package; `startNext` below then finds `current_` set and leaves it alone.
        current_.reset();
    } else {
        after(RETRY_SECONDS, [this, package] { fetch(package); });
    }
    // A copy, because the callback may clear itself.
    callHook(std::function(onDone_), static_cast<int>(outcome));
    startNext();
}

void SegLoadModule::setPercent(int percent) {
    percent_ = percent;
    callHook(onProgress_, percent);
}
