#pragma once

#include "game/packages/DownloadScreen.h"

/// Shown on a phone that lacks the first resource package. The player logs in above it while the package downloads,
/// and the loading screen opens when both are done.
class FirstLoadingView : public DownloadScreen {
public:
    /// The one screen, put on the full-screen layer when there is none.
    static FirstLoadingView& getInstance();
    static bool hasIntance();

    /// Starts the download, and calls `openLogin` once, when that is well under way.
    void start(std::function<void()> openLogin);
    /// The login is done.
    void checkNextLoading();
    void clear() { removeFromParent(); }

protected:
    void build() override;
    void onExit() override;

private:
    void onProgress(int percent);
    void openLoadingWhenReady();

    std::function<void()> openLogin_;
    bool loginStarted_ = false;
    bool downloadDone_ = false;
    bool loginAsked_ = false;
};
