#include "app/update/UpdateView.h"
#include "app/update/UpdateView2.h"
#include "engine/Stage.h"
#include "gallery/Samples.h"
#include "game/packages/FirstLoadingView.h"
#include "platform/LaunchOptions.h"
#include "platform/net/Http.h"

namespace gallery {
namespace {

/// The stand-in for the update screen that the first loading screen follows: the screen that they share.
constexpr char UPDATE_SCREEN[] = "updateScreen";

void bePhoneWithoutService(LocalWorld&) {
    LaunchOptions::getInstance().platform = PlatformKind::Android;
    Http::getInstance().intercept = [](const HttpRequest&) { return HttpResponse{.status = 404}; };
}

// The program's first screens: what comes before them is the process's start, which has their pictures decoded ahead.
// Each opens once in a run, from the start (the update screens) or from the update that it follows (the first loading
// screen, which goes once the first package is in).
const Samples startupSamples{
    {.name = "UpdateView2",
     .beforeLogin = true,
     .prepare = bePhoneWithoutService,
     .open = [](LocalWorld&) { Stage::getInstance().getRoot().add<UpdateView2>(); },
     .opener = DownloadScreen::decodeAhead,
     .opensOnceInARun = true},
    {.name = "UpdateView",
     .beforeLogin = true,
     .prepare = bePhoneWithoutService,
     .open = [](LocalWorld&) { Stage::getInstance().getRoot().add<UpdateView>().startUpdate(); },
     .opener = DownloadScreen::decodeAhead,
     .differsOnReopening = "it tells how the connection stands at the moment",
     .opensOnceInARun = true},
    // A phone's start shows it after an update screen, which goes as it opens and keeps their shared backdrop for it.
    {.name = "FirstLoadingView",
     .beforeLogin = true,
     .open =
         [](LocalWorld&) {
             if (Node* update = Stage::getInstance().getRoot().getChildByName(UPDATE_SCREEN))
                 update->removeFromParent();
             FirstLoadingView::getInstance().updatepercent(42);
         },
     .opener = [] { Stage::getInstance().getRoot().add<DownloadScreen>().setName(UPDATE_SCREEN); },
     .opensOnceInARun = true},
};

}  // namespace
}  // namespace gallery
