/*
 * Drives `AssetUpdater` and shows how it gets on. `startUpdate` leads to `check`, on iOS after the
 * service has answered whether the package is under review, and `check` either enters the game or
 * creates the updater and starts it. The updater reports back through `onProgress` and `onResult`;
 * the latter cleans up and enters the game, repeats the attempt after a pause, or leaves the next
 * step to a tap. `retryAfter` and `offerRetry` use `updater_` unchecked, so they may run only
 * after `check` has created it.
 */
#include "app/update/UpdateView.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include "app/update/UpdateService.h"
#include "base/Containers.h"
#include "base/Text.h"
#include "platform/Files.h"
#include "platform/LaunchOptions.h"
#include "platform/bridges/Device.h"
#include "platform/storage/UserDefault.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/state/Version.h"

namespace fs = std::filesystem;

namespace {

constexpr int MAX_FAILURES = 20;
constexpr float RETRY_SECONDS = 1;
constexpr Size TAP_MARGIN{40, 20};
constexpr char TERMINAL_ADDRESS[] = "127.0.0.1";
constexpr int TERMINAL_PORT = 6216;

std::string systemFolder() {
    return UpdateHelper::isIosDevice() ? "ios" : "android";
}

std::string channelNumber() {
    return text::urlEncode(Version::getInstance().ChannelNumber);
}

std::string packageUrl() {
    // These two channels have a folder for each channel number; other packages lie directly in the
    // system's folder.
    const bool perChannel =
        UpdateHelper::isIosDevice() && isOneOf(LaunchOptions::getInstance().channel, {"iosany", "iosanydeveloper"});
    return fmt::format("{}{}{}/", updateService::serverUrl(), systemFolder(), perChannel ? channelNumber() : "");
}

std::string versionUrl() {
    return fmt::format("{}{}/version.php?channelnumber={}&version={}", updateService::serverUrl(), systemFolder(),
                       channelNumber(), text::urlEncode(Version::getInstance().currentVersion));
}

bool needCheckUpdate() {
    if (UpdateHelper::getChannel() == "justfortest") {
        UserDefault::setString("moxterminalIp", TERMINAL_ADDRESS);
        UserDefault::setInt("moxterminalPort", TERMINAL_PORT);
    }
    // Done before the updater is set up, since `packageUrl` and `versionUrl` put the channel
    // number into their addresses.
    updateService::adoptChannelNumber();
    return UpdateHelper::needCheckUpdate();
}

/// The list goes last, so that an interrupted cleaning is taken up again and a finished one is not applied to a later
/// update.
void deleteObsoleteFiles() {
    const fs::path folder = Files::getInstance().downloadFolder();
    pugi::xml_document list;
    // The result is not looked at: without a list the document stays empty and the loop has
    // nothing to do.
    list.load_file((folder / "del.xml").c_str());
    std::error_code ignored;
    for (const pugi::xml_node entry : list.child("root").children()) {
        std::string name = entry.attribute("name").as_string();
        // The list names the sources, but the compiled files are deleted: "a.skrip" becomes
        // "a.skripc".
        if (name.ends_with(".skrip")) name += 'c';
        // An empty name would stand for the download folder itself, and a name that leads out of
        // it is passed over. Errors are ignored, so a file that is already gone does not hold up
        // the rest.
        if (!name.empty() && files::isContained(name)) fs::remove(folder / name, ignored);
    }
    fs::remove(folder / "del.xml", ignored);
}

}  // namespace

void UpdateView::startUpdate() {
    const MessageDispatcher& native = MessageDispatcher::getInstance();
    UserDefault::setString(
        native.keyOfSomeThing("current-version-code", native.callBackForSkrip(NATIVE_QUERY_DOMAIN_URL)),
        Version::getInstance().currentVersion);
    if (UpdateHelper::isIosDevice()) {
        askWhetherUnderReview();
    } else {
        check();
    }
}

void UpdateView::askWhetherUnderReview() {
    const auto onAnswer = [this](const std::string& answer) {
        // Any other answer leaves the flag as it was, and the check goes on either way.
        if (answer == "1") gameGlobal().G_isIosAuditPackage = true;
        check();
    };
    MessageDispatcher::getInstance().getFileContentByUrl(*this, updateService::domainUrl() + "ios/apple.php", onAnswer);
}

void UpdateView::check() {
    if (!needCheckUpdate()) return enterGame();
    showVersion();
    startWaitEffect();
    updater_.emplace(
        AssetUpdater::Setup{.packageUrl = packageUrl(),
                            .versionUrl = versionUrl(),
                            .currentVersion = Version::getInstance().currentVersion,
                            .onProgress = guard([this](const LoadProgress& progress) { onProgress(progress); }),
                            .onResult = guard([this](AssetUpdater::Result result) { onResult(result); })});
    updater_->update();
}

void UpdateView::onProgress(const LoadProgress& progress) {
    showProgress("资源更新中，请稍后", progress);
    // Replaces the text that `showProgress` has just set, as unpacking may still follow the last
    // byte.
    if (progress.percent >= 100) progressLabel().setString("下载完成，请稍后...");
}

void UpdateView::onResult(AssetUpdater::Result result) {
    using Result = AssetUpdater::Result;
    switch (result) {
        case Result::Updated:
        // Cleaning runs without a new version too, which is how a list left by an interrupted run
        // gets finished.
        case Result::NoNewVersion:
            updateTips("请稍后，正在清理废弃资源！", "");
            deleteObsoleteFiles();
            updateTips(result == Result::Updated ? "恭喜，资源更新已完成！" : "已经是最新版本", "");
            // Entering the game leaves this screen, so it is put off by a timer instead of being
            // done inside the updater's callback.
            return runAfter(0, [this] { enterGame(); });
        case Result::Network:
            progressLabel().setString("正在连接中，请稍候。。。");
            // Network and unpacking failures have a counter each, so one kind does not use up the
            // attempts of the other.
            if (!retryAfter(retrychecktime_)) offerRetry("网络好像有问题", "点击再次连接");
            return;
        case Result::Uncompress:
            if (!retryAfter(retryuncompresschecktime_)) offerRetry("未发现更新包，请稍后重试或联系客服", "再次尝试");
            return;
        case Result::InstallPackage: return offerInstallPackage();
        case Result::Stop: return offerRetry("服务器维护中", "点击再次连接");
        case Result::Unknown: return offerRetry("未知错误", "点击再次连接");
    }
}

bool UpdateView::retryAfter(int& failures) {
    // Failures 1 to 20 each schedule another attempt. The 21st sets the counter back and returns
    // false, so a tap afterwards brings 20 new repeats.
    if (++failures > MAX_FAILURES) {
        failures = 0;
        return false;
    }
    runAfter(RETRY_SECONDS, [this] { updater_->update(); });
    return true;
}

void UpdateView::offerRetry(std::string text, std::string actionText) {
    offer(std::move(text), std::move(actionText), [this] {
        // While the spinner shows, `acceptsTap` refuses taps, so a second tap cannot start another
        // update beside this one.
        startWaitEffect();
        updater_->update();
    });
}

bool UpdateView::acceptsTap(Vec2 world) const {
    const Size text = forceLabel().getContentSize();
    const Vec2 point = forceLabel().convertToNodeSpace(world);
    const float height = text.height + TAP_MARGIN.height;
    // The area is the label with a margin, in the label's own coordinates. A text of 100 by 24
    // takes x from -20 to 120 and, with a height of 44, y from -11 to 33.
    return !isWaiting() && std::abs(point.x - text.width / 2) <= (text.width + TAP_MARGIN.width) / 2 &&
           point.y >= -height / 4 && point.y <= height * 3 / 4;
}
