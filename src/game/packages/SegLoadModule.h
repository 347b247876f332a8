#pragma once

#include <optional>

#include "base/Singleton.h"
#include "game/packages/PackageFetcher.h"
#include "game/packages/ResourcePackages.h"
#include "runtime/Listening.h"
#include "runtime/time/FrameWatch.h"

/// Downloads the resource packages that the install lacks: the first one on request, the others in turn once the
/// player is in the world. A package that fails is tried again until it is there.
class SegLoadModule : public Singleton<SegLoadModule>, public Listening<Owner> {
public:
    static constexpr int FIRST_PACKAGE_MISSING = 1;

    void init();
    /// `FIRST_PACKAGE_MISSING` while the world cannot be loaded, else 0.
    static int check();

    /// In that mode no further package follows the requested one, so that the world loads undisturbed.
    void setForFirstLoading(bool firstLoading) { forFirstLoading_ = firstLoading; }
    /// `onDone` hears of every attempt, with 0 for the one that succeeds; the percentage reaches 100 before that.
    void start(int package, std::function<void(int status)> onDone, std::function<void(int percent)> onProgress);
    void clearCallBack();

    std::optional<FrameWatch::DownloadProgress> getNowProgress() const;

private:
    void onGameEnter();
    void startNext();
    void fetch(ResourcePackage package);
    /// How the download of `package` ended; the package stays `current_` until it is there.
    void onFetched(ResourcePackage package, PackageFetcher::Outcome outcome);
    void setPercent(int percent);

    bool forFirstLoading_ = false;
    std::optional<ResourcePackage> current_;
    int percent_ = 0;
    std::function<void(int)> onDone_;
    std::function<void(int)> onProgress_;
    PackageFetcher fetcher_;
};
