#include "app/update/UpdateScreen.h"

#include <fmt/format.h>

#include "app/Enter.h"
#include "app/update/ClientVersion.h"
#include "app/update/UpdateService.h"
#include "base/ByteSize.h"
#include "base/Text.h"
#include "engine/Stage.h"
#include "platform/bridges/Device.h"
#include "runtime/state/CommonConfig.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/state/Version.h"

namespace {

constexpr float ACTION_TEXT_DROP = 36;
constexpr float VERSION_MARGIN = 20;
constexpr float SECONDS_PER_TURN = 1.6f;
constexpr int DIGEST_ATTEMPTS = 3;
constexpr size_t DIGEST_LENGTH = 32;

MessageDispatcher& native() {
    return MessageDispatcher::getInstance();
}

const char* failureText(ApkStatus status) {
    switch (status) {
        case ApkStatus::CannotCreateFile: return "不能创建文件!请下载重新安装";
        case ApkStatus::NetworkError: return "网络错误!请下载重新安装";
        case ApkStatus::BadAddress: return "3地址无效!请下载重新安装";
        case ApkStatus::UnpackError: return "解压错误!请下载重新安装";
        default: return "未知错误!请下载重新安装";
    }
}

}  // namespace

void UpdateScreen::build() {
    DownloadScreen::build();
    reloadCurrentVersion();
    versionBefore_ = Version::getInstance().currentVersion;

    forceLabel_ = newLabel("forceLabel", progressLabel().getPosition() - Vec2{0, ACTION_TEXT_DROP});
    forceLabel_->setTextColor(Color::rgb(0x6fe06a));
    spinner_ = add<Sprite>("other/waiterqq.png");
    spinner_->setName("spinner");
    spinner_->setPosition(getCenter());
    spinner_->runAction(act::repeatForever(act::rotateBy(SECONDS_PER_TURN, 360)));
    stopWaitEffect();

    setTouchHandler({.began = [this](const Touch& touch) { return onTouchBegan(touch); }});
    screenAdapt();
    Stage::getInstance().visibleRectChanged.connect(*this, [this] { screenAdapt(); });
}

void UpdateScreen::screenAdapt() {
    const Size visible = Stage::getInstance().getVisibleSize();
    setScale(visible.width / getWidth(), visible.height / getHeight());
}

void UpdateScreen::showVersion() {
    Label& label = newLabel("versionTxt", {getWidth() - VERSION_MARGIN, getHeight() - VERSION_MARGIN});
    label.setAnchorPoint(anchor::TOP_RIGHT);
    label.setString("当前版本:" + versionBefore_);
}

void UpdateScreen::updateTips(std::optional<std::string> text, std::optional<std::string> actionText) {
    if (text) progressLabel().setString(*text);
    if (actionText) forceLabel_->setString(*actionText);
    stopWaitEffect();
}

void UpdateScreen::offer(std::optional<std::string> text, std::string actionText, TapAction action) {
    updateTips(std::move(text), std::move(actionText));
    clickFunc_ = std::move(action);
}

void UpdateScreen::showProgress(const std::string& prefix, const LoadProgress& progress) {
    progressLabel().setString(fmt::format("{} {}%  {}/{}", prefix, progress.percent, sizeText(progress.doneBytes),
                                          sizeText(progress.totalBytes)));
    updatepercent(progress.percent);
    stopWaitEffect();
}

void UpdateScreen::startWaitEffect() {
    spinner_->setVisible(!gameGlobal().G_isIosAuditPackage);
}

bool UpdateScreen::onTouchBegan(const Touch& touch) {
    if (clickFunc_ && acceptsTap(touch.location)) {
        forceLabel_->setString("");
        onTap();
        std::exchange(clickFunc_, {})();
    }
    return true;
}

void UpdateScreen::enterGame() {
    reloadCurrentVersion();
    // First, so that the pictures which it frees are read afresh from the update.
    removeFromParent();
    Enter::enterGame(versionBefore_);
}

void UpdateScreen::offerInstallPackage() {
    const char* text = "主程序升级，请安装新版本";
    if (gameGlobal().isAndroid) {
        offer(text, "点击开始下载", [this] { downloadApk(); });
    } else if (gameGlobal().iosPlat) {
        offer(text, "", [] {});
    } else {
        offer(text, "点击强行进入", [this] { enterGame(); });
    }
}

void UpdateScreen::downloadApk() {
    const std::string folder = native().getDiskCacheDir();
    if (folder.empty()) return native().openUrl(updateService::serverUrl() + "android/newestapk.html");

    native().handlers.apkStatus = guard([this](ApkStatus status) { printLoadStatus(status); });
    native().handlers.downloadProgress = guard([this](int percent, int64_t done, int64_t total) {
        showProgress("主程序升级中，下载进度", {percent, done, total});
    });
    updateTips("正在准备下载，请稍后", "");
    const char* installer = native().isDebug() ? "android/apk/debug_zevi.apk" : "android/apk/release_zevi.apk";
    native().startDownloadApk(updateService::serverUrl() + installer, folder);
}

void UpdateScreen::printLoadStatus(ApkStatus status) {
    if (status == ApkStatus::Done) return checkandupgrade(DIGEST_ATTEMPTS);
    onInstallerDownloadFailed();
    offer(failureText(status), "点击开始下载", [this] { downloadApk(); });
}

void UpdateScreen::checkandupgrade(int attemptsLeft) {
    const auto onDigest = [this, attemptsLeft](const std::string& digest) {
        if (digest.size() != DIGEST_LENGTH)
            return attemptsLeft > 1 ? checkandupgrade(attemptsLeft - 1) : refuseInstaller();
        const std::string file = fmt::format("{}/{}", native().getDiskCacheDir(), MessageDispatcher::INSTALLER_NAME);
        if (digest != UpdateHelper::get_file_md5(file)) return refuseInstaller();
        native().openApkFile(file);
    };
    native().getFileContentByUrl(*this, updateService::serverUrl() + "android/apk/apkmd5.php", onDigest);
}

void UpdateScreen::refuseInstaller() {
    native().deleteUpgradeFile();
    const std::string client = getAndroidFacNo() + text::replaceAll(Version::getInstance().currentVersion, ".", "_");
    Http::notify(commonConfig().WindowUrl + "/skriperror.php?error=md5error_" + text::urlEncode(client));
    offer("校验错误，安装包已损坏，请点击开始重新下载", "点击开始重新下载", [this] { downloadApk(); });
}
