#pragma once

#include "app/update/UpdateScreen.h"
#include "app/update/UpdateService.h"
#include "game/packages/PackageFetcher.h"

/// The first screen of most editions. It asks the update service whether the client may start, fetches the channel's
/// platform package and then the common packages build by build, and enters the game. A failure waits for a tap
/// anywhere, which repeats the step.
class UpdateView2 : public UpdateScreen {
protected:
    void build() override;
    void onTap() override { showSpinnerOnWifi(); }
    void onInstallerDownloadFailed() override;

private:
    void checkUpdate();
    void getVersion();
    void reTrygetVersion();
    void onGetVersion(std::string_view headers);
    void createNotifyTips();
    void doHotUpdate1();
    void onLoadReturn1(PackageFetcher::Outcome outcome);
    void doHotUpdate2();
    void onLoadReturn2(PackageFetcher::Outcome outcome, const std::string& builds);
    void showSpinnerOnWifi();

    SkripFileLoader loader_;
    PackageFetcher fetcher_;
    updateService::Plan plan_;
    int reTrygetVersionNum_ = 0;
    /// The common packages that are done.
    size_t midCount_ = 0;
};
