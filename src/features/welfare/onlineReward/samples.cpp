#include "gallery/Samples.h"
#include "game/packages/ResourcePackages.h"

namespace gallery {
namespace {

const Samples onlineRewardSamples{
    {.name = "OnlineRewardView.onlineGifts", .request = {.index = 2}},
    // Part of the packages in: the count, the bar and its megabytes show how far the download got.
    {.name = "OnlineRewardView.resourceLoading",
     .prepare =
         [](LocalWorld&) {
             const std::vector<ResourcePackage> packages = ResourcePackage::all();
             for (size_t i = 0; i < packages.size() * 2 / 5; ++i) packages[i].setStatus(SEG_STATUS_LOADED);
         },
     .request = {.index = 4}},
};

}  // namespace
}  // namespace gallery
