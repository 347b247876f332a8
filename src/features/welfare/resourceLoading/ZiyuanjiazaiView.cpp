/*
 * Shows how much of the client's resource packages has been loaded: a count, a bar weighted by
 * bytes and a line on the package now loading. A timer recomputes it all from the package list, so
 * no progress is kept between refreshes.
 */
#include "features/welfare/resourceLoading/ZiyuanjiazaiView.h"

#include <fmt/format.h>

#include "game/packages/ResourcePackages.h"
#include "game/packages/SegLoadModule.h"
#include "runtime/state/Version.h"
#include "ui/controls/ProgressBar.h"

namespace {

constexpr float REFRESH_SECONDS = 1;
constexpr Size BAR_SIZE{520, 26};
constexpr double WHOLE = 100;
constexpr double BYTES_A_MEGABYTE = 1024.0 * 1024.0;

/// As the version's list gives it; 0 for a package that it does not list.
int64_t sizeOf(const ResourcePackage& package) {
    const Version& version = Version::getInstance();
    const auto& sizes =
        package.list == ResourcePackage::List::Main ? version.segPackageInfo : version.segGooglePackageInfo;
    // Package numbers start at 1: package 3 reads `sizes[2]`, and one past the list adds nothing
    // to the totals.
    return package.number >= 1 && package.number <= std::ssize(sizes) ? sizes[package.number - 1] : 0;
}

double megabytes(int64_t bytes) {
    return static_cast<double>(bytes) / BYTES_A_MEGABYTE;
}

}  // namespace

ZiyuanjiazaiView::ZiyuanjiazaiView() : BaseLayer({.layout = "ZiyuanjiazaiView"}) {}

void ZiyuanjiazaiView::build() {
    place("bar", std::make_unique<ProgressBar>(ProgressBarOptions{.size = BAR_SIZE}));
    refresh();
    // The download tells nobody of its progress, so the page reads it as time goes.
    every(REFRESH_SECONDS, &ZiyuanjiazaiView::refresh);
}

void ZiyuanjiazaiView::refresh() {
    const std::vector<ResourcePackage> packages = ResourcePackage::all();
    const auto loaded = static_cast<int64_t>(std::ranges::count_if(packages, &ResourcePackage::isLoaded));
    const auto total = static_cast<int64_t>(packages.size());
    setText("count", fmt::format("已加载资源包：{}/{}", loaded, total));
    int64_t loadedBytes = 0, allBytes = 0;
    for (const ResourcePackage& package : packages) {
        const int64_t bytes = sizeOf(package);
        allBytes += bytes;
        if (package.isLoaded()) loadedBytes += bytes;
    }
    auto& bar = get<ProgressBar>("bar");
    // Weighted by size, 30 MB loaded of 120 MB gives 25. With no sizes known the bar is full,
    // which also avoids a division by zero.
    bar.setPercentage(allBytes > 0 ? static_cast<double>(loadedBytes) * WHOLE / static_cast<double>(allBytes) : WHOLE);
    bar.setString(fmt::format("{:.1f}MB/{:.1f}MB", megabytes(loadedBytes), megabytes(allBytes)));
    std::string state = "等待加载剩余资源";
    // Tested before the running download, so a finished set, or an empty one with 0 of 0, reads as
    // complete.
    if (loaded == total) {
        state = "全部资源已加载完成";
    } else if (const auto coming = SegLoadModule::getInstance().getNowProgress()) {
        state = fmt::format("正在加载第{}个资源包：{}%", coming->index, coming->value);
    }
    setText("state", state);
}
