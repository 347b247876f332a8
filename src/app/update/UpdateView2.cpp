/*
 * Takes the client from the version query to the game in a chain of callbacks. `getVersion` asks
 * the service, `onGetVersion` stores the plan and picks the way, `doHotUpdate1` fetches the
 * platform package and `doHotUpdate2` the common ones, calling itself through `onLoadReturn2`
 * until the plan's list is done. `plan_` and `midCount_` carry the state between the steps, so the
 * plan must be read before either download starts. A failed step hands itself to `offer` as the
 * action of the next tap.
 */
#include "app/update/UpdateView2.h"

#include <fmt/format.h>

#include "app/SystemDialog.h"
#include "app/update/ClientVersion.h"
#include "base/Text.h"
#include "platform/LaunchOptions.h"
#include "platform/bridges/Device.h"
#include "platform/storage/UserDefault.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/state/Version.h"

namespace {

using Outcome = PackageFetcher::Outcome;
using updateService::Plan;

constexpr int MAX_RETRIES = 4;
constexpr float VERSION_RETRY_SECONDS = 0.2f;
constexpr char RETRY[] = "点击重试";
constexpr char RETRY_NETWORK[] = "网络异常，点击重试";

std::string channel() {
    return text::urlEncode(LaunchOptions::getInstance().channel);
}

// Worked out anew at each call, because the version changes while packages are being installed.
int64_t currentBuild() {
    return buildOf(Version::getInstance().currentVersion);
}

/// Holds the build whose platform package is done.
std::string getPlatformVersonKey() {
    return "c1" + LaunchOptions::getInstance().channel;
}

bool isWifi() {
    return MessageDispatcher::getInstance().isNetConnected();
}

}  // namespace

void UpdateView2::build() {
    UpdateScreen::build();
    MessageDispatcher::getInstance().callBackForSkrip(NATIVE_QUERY_UPDATE_SCREEN);
    showVersion();
    // The check can enter the game at once and so leave the screen; the timer lets `build` finish
    // first.
    runAfter(0, [this] { checkUpdate(); });
}

void UpdateView2::onInstallerDownloadFailed() {
    MessageDispatcher::getInstance().deleteUpgradeFile();
}

void UpdateView2::showSpinnerOnWifi() {
    if (isWifi()) startWaitEffect();
}

void UpdateView2::checkUpdate() {
    if (!UpdateHelper::needCheckUpdate()) return enterGame();
    updateService::adoptChannelNumber();
    getVersion();
}

void UpdateView2::getVersion() {
    showSpinnerOnWifi();
    // The service answers in the headers, so asking for the length is enough and no body is read.
    loader_.getLength(updateService::versionFileUrl(), [this](LoadStatus status, const HttpResponse& response) {
        switch (status) {
            case LOAD_STATUS_OK: return onGetVersion(response.headers);
            case LOAD_STATUS_NOT_FOUND: return offer("未发现服务端的版本文件", RETRY, [this] { getVersion(); });
            case LOAD_STATUS_FAILED: return reTrygetVersion();
        }
    });
}

void UpdateView2::reTrygetVersion() {
    // The count is compared before it is raised: failures 1 to 4 repeat the query after 0.2
    // seconds, the fifth sets the count back and waits for a tap.
    if (reTrygetVersionNum_++ < MAX_RETRIES) return runAfter(VERSION_RETRY_SECONDS, [this] { getVersion(); });
    reTrygetVersionNum_ = 0;
    offer("网络异常", RETRY, [this] { getVersion(); });
}

void UpdateView2::onGetVersion(std::string_view headers) {
    plan_ = updateService::readPlan(updateService::parseHttpHeads(headers));
    // Set before the kind is looked at, so the game finds the flag on whichever way it is entered.
    if (plan_.isAuditPackage) gameGlobal().G_isIosAuditPackage = true;
    switch (plan_.kind) {
        case Plan::Kind::Unreadable: return offer(plan_.error, RETRY, [this] { getVersion(); });
        // There is no action text here, but a tap repeats the query all the same.
        case Plan::Kind::BadVersion: return offer(plan_.error, "", [this] { getVersion(); });
        case Plan::Kind::Maintenance: return updateTips("服务器维护中", "");
        case Plan::Kind::InstallPackage: return offerInstallPackage();
        case Plan::Kind::UpToDate: return enterGame();
        case Plan::Kind::HotUpdate: return isWifi() ? doHotUpdate1() : createNotifyTips();
    }
}

void UpdateView2::createNotifyTips() {
    // The dialog's one button starts the download; until it is pressed nothing is fetched.
    SystemDialog::show("检测到最新版本", {{"立即更新即可体验流畅游戏"}, {"建议在wifi环境下下载", Color::rgb(0xff5a4a)}},
                       {{"更 新", guard([this] { doHotUpdate1(); })}});
}

void UpdateView2::doHotUpdate1() {
    // The stored build spares a second download when the platform package was finished earlier but
    // the common ones were not.
    if (!plan_.isHotupdatePlatform || UserDefault::getInt(getPlatformVersonKey()) == plan_.newBuild) {
        return doHotUpdate2();
    }
    updateTips("正在准备下载平台资源", "");
    showSpinnerOnWifi();
    // The usual folder is the target followed by the start: going from build 100 to 105 gives
    // "105/100", then the channel and the archive's name.
    const std::string path =
        plan_.platformPath.empty() ? fmt::format("{}/{}", plan_.newBuild, currentBuild()) : plan_.platformPath;
    fetcher_.fetch({.url = fmt::format("{}{}/{}/update_platform.zip", plan_.packageBase, path, channel()),
                    .fileName = fmt::format("{}{}{}_1.zip", channel(), plan_.newBuild, currentBuild()),
                    .expected = {.name = "update_platform.zip",
                                 .fromBuild = currentBuild(),
                                 .toBuild = plan_.newBuild,
                                 .channel = LaunchOptions::getInstance().channel},
                    .onProgress = guard([this](const LoadProgress& progress) { showProgress("下载进度", progress); }),
                    .onDone = guard([this](Outcome outcome) { onLoadReturn1(outcome); })});
}

void UpdateView2::onLoadReturn1(Outcome outcome) {
    const auto again = [this] { doHotUpdate1(); };
    if (outcome == Outcome::NetworkFailure) return offer({}, RETRY_NETWORK, again);
    if (outcome == Outcome::Refused) return offer({}, "解压缩平台资源错误，点击重试", again);
    // Reached after unpacking, but also when the service has no such package: `NotFound` counts as
    // done, and the common packages follow. Noting the build before they start means that their
    // failure does not bring this download back.
    UserDefault::setInt(getPlatformVersonKey(), plan_.newBuild);
    doHotUpdate2();
}

void UpdateView2::doHotUpdate2() {
    // An empty list, as a platform-only plan has, ends here at once.
    if (midCount_ == plan_.midVersionTab.size()) {
        updateTips("恭喜，资源更新已完成！", "");
        return runAfter(0, [this] { enterGame(); });
    }
    const int64_t to = plan_.midVersionTab[midCount_];
    // Only the first package may start at a build that the service names; later ones start where
    // the one before led. A client at 100 with the list 101, 105 fetches 100-101 and then, once
    // its version reads 101, 101-105.
    const int64_t from = midCount_ == 0 ? plan_.localBuild.value_or(currentBuild()) : currentBuild();
    const std::string builds = fmt::format("{}-{}", from, to);
    updateTips("正在准备下载通用资源" + builds, "");
    showSpinnerOnWifi();
    const char* archive = UpdateHelper::isIosDevice() ? "update_ios.zip" : "update.zip";
    const std::string progressText = fmt::format("({})下载进度", builds);
    fetcher_.fetch({.url = fmt::format("{}{}/{}/{}", plan_.packageBase, to, from, archive),
                    .fileName = fmt::format("{}{}_{}_2.zip", channel(), to, from),
                    .expected = {.name = archive, .fromBuild = from, .toBuild = to},
                    .currentBuild = currentBuild(),
                    .onProgress = guard(
                        [this, progressText](const LoadProgress& progress) { showProgress(progressText, progress); }),
                    .onDone = guard([this, builds](Outcome outcome) { onLoadReturn2(outcome, builds); })});
}

void UpdateView2::onLoadReturn2(Outcome outcome, const std::string& builds) {
    // `midCount_` is untouched on failure, so the tap fetches the same package again.
    const auto again = [this] { doHotUpdate2(); };
    switch (outcome) {
        case Outcome::NotFound: return offer("获取不到服务器的更新文件" + builds, RETRY, again);
        case Outcome::NetworkFailure: return offer({}, RETRY_NETWORK, again);
        case Outcome::Refused: return offer({}, "解压缩通用资源错误，点击重试", again);
        case Outcome::Unpacked: break;
    }
    // Must come before the next round, which takes its start from the current version.
    reloadCurrentVersion();
    ++midCount_;
    doHotUpdate2();
}
