/*
 * Registers the download page with the welfare hall under its tab, through a factory that returns
 * a new page at each call.
 */
#include "features/welfare/resourceLoading/ResourceLoadingController.h"

#include "features/welfare/WelfareHallPages.h"
#include "features/welfare/resourceLoading/ZiyuanjiazaiView.h"

FEATURE_ENTRY(ResourceLoadingController)

void ResourceLoadingController::init() {
    WelfareHallPages::add(WelfareTab::ResourceDownload, [] { return std::make_unique<ZiyuanjiazaiView>(); });
}
