#include "app/update/UpdateView.h"
#include "app/update/UpdateView2.h"
#include "engine/Stage.h"
#include "gallery/Samples.h"
#include "game/packages/FirstLoadingView.h"
#include "platform/LaunchOptions.h"
#include "platform/net/Http.h"

namespace gallery {
namespace {

void bePhoneWithoutService(LocalWorld&) {
    LaunchOptions::getInstance().platform = PlatformKind::Android;
    Http::getInstance().intercept = [](const HttpRequest&) { return HttpResponse{.status = 404}; };
}

const Samples startupSamples{
    {.name = "UpdateView2",
     .beforeLogin = true,
     .prepare = bePhoneWithoutService,
     .open = [](LocalWorld&) { Stage::getInstance().getRoot().add<UpdateView2>(); }},
    {.name = "UpdateView",
     .beforeLogin = true,
     .prepare = bePhoneWithoutService,
     .open = [](LocalWorld&) { Stage::getInstance().getRoot().add<UpdateView>().startUpdate(); },
     .differsOnReopening = "it tells how the connection stands at the moment"},
    {.name = "FirstLoadingView",
     .beforeLogin = true,
     .open = [](LocalWorld&) { FirstLoadingView::getInstance().updatepercent(42); }},
};

}  // namespace
}  // namespace gallery
