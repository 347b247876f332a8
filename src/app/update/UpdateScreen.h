#pragma once

#include "game/packages/DownloadScreen.h"
#include "platform/MessageDispatcher.h"
#include "platform/net/SkripFileLoader.h"

/// What the two update screens share: their texts and spinner, the action of the next tap, the offer of a new install
/// package, and the way into the game. It fills the visible area.
class UpdateScreen : public DownloadScreen {
protected:
    using TapAction = std::function<void()>;

    void build() override;

    /// Sets the main text and the action text, where given, and hides the spinner.
    void updateTips(std::optional<std::string> text, std::optional<std::string> actionText);
    /// The same, with what the next tap does.
    void offer(std::optional<std::string> text, std::string actionText, TapAction action);
    void showProgress(const std::string& prefix, const LoadProgress& progress);
    void showVersion();
    void startWaitEffect();
    void stopWaitEffect() { spinner_->setVisible(false); }
    bool isWaiting() const { return spinner_->isVisible(); }
    Label& forceLabel() const { return *forceLabel_; }

    void offerInstallPackage();
    /// Starts the core and leaves the screen.
    void enterGame();

    virtual bool acceptsTap(Vec2 /*world*/) const { return true; }
    virtual void onTap() {}
    virtual void onInstallerDownloadFailed() {}

private:
    void screenAdapt();
    bool onTouchBegan(const Touch& touch);
    void downloadApk();
    void printLoadStatus(ApkStatus status);
    void checkandupgrade(int attemptsLeft);
    void refuseInstaller();

    std::string versionBefore_;
    TapAction clickFunc_;
    Handle<Label> forceLabel_;
    Handle<Node> spinner_;
};
