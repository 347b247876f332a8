#include "game/packages/FirstLoadingView.h"

#include "game/packages/SegLoadModule.h"
#include "runtime/screen/LayerManager.h"

namespace {

constexpr char NAME[] = "FirstLoadingView";
/// Up to here the bar fills once for the wait until the login opens; then it starts again for the whole download.
constexpr int LOGIN_PERCENT = 3;

}  // namespace

FirstLoadingView& FirstLoadingView::getInstance() {
    Node* existing = LayerManager::fullLayer().getChildByName(NAME);
    return existing ? static_cast<FirstLoadingView&>(*existing) : LayerManager::fullLayer().add<FirstLoadingView>();
}

bool FirstLoadingView::hasIntance() {
    return LayerManager::fullLayer().getChildByName(NAME) != nullptr;
}

void FirstLoadingView::build() {
    DownloadScreen::build();
    setName(NAME);
    updatepercent(100);
    progressLabel().setString("正在初始化资源，请稍候");
}

void FirstLoadingView::onExit() {
    DownloadScreen::onExit();
    if (auto* downloader = SegLoadModule::existing()) downloader->clearCallBack();
}

void FirstLoadingView::start(std::function<void()> openLogin) {
    openLogin_ = std::move(openLogin);
    const auto onDone = [this](int status) {
        downloadDone_ = status == 0;
        openLoadingWhenReady();
    };
    SegLoadModule::getInstance().setForFirstLoading(true);
    SegLoadModule::getInstance().start(1, guard(onDone), guard([this](int percent) { onProgress(percent); }));
}

void FirstLoadingView::onProgress(int percent) {
    if (percent <= LOGIN_PERCENT) return updatepercent(percent * (100 / LOGIN_PERCENT));
    updatepercent(percent);
    if (!std::exchange(loginStarted_, true)) openLogin_();
}

void FirstLoadingView::checkNextLoading() {
    loginAsked_ = true;
    progressLabel().setString("正在开启您的上古之旅，请耐心等待（初次运行可能需要较长时间）");
    openLoadingWhenReady();
}

void FirstLoadingView::openLoadingWhenReady() {
    if (!downloadDone_ || !loginAsked_) return;
    openPanel(EventType::OPEN_CLOSE_LOGIN_LODING_VIEW);
    clear();
}
