#pragma once

#include "app/update/AssetUpdater.h"
#include "app/update/UpdateScreen.h"

/// The update screen that follows the start movie. It lets `AssetUpdater` do the work, repeats a failed attempt every
/// second for a while, deletes what the update makes obsolete and enters the game. Only its action text takes taps.
class UpdateView : public UpdateScreen {
public:
    void startUpdate();

protected:
    bool acceptsTap(Vec2 world) const override;

private:
    void askWhetherUnderReview();
    void check();
    void onProgress(const LoadProgress& progress);
    void onResult(AssetUpdater::Result result);
    /// Has the update repeated in a second; false when the failures have become too many.
    bool retryAfter(int& failures);
    void offerRetry(std::string text, std::string actionText);

    std::optional<AssetUpdater> updater_;
    int retrychecktime_ = 0;
    int retryuncompresschecktime_ = 0;
};
