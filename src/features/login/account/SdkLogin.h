#pragma once

#include "ui/windows/BaseLayer.h"

class LoginView;
class PublisherSdk;

/// The part of the login screen that gets the account from a publisher's SDK: a cover that hides the screen until the
/// SDK has logged in, the button that switches accounts, and the QQ and WeChat buttons.
class SdkLogin : public BaseLayer {
public:
    explicit SdkLogin(LoginView& screen) : BaseLayer({.layout = "log.sdk"}), screen_(screen) {}

    /// False when this screen needs no SDK login before its content.
    bool start();
    /// Belongs to the screen's content.
    void addAccountButtons();

protected:
    void onExit() override { stopWaiting(); }

private:
    void startAndroid(PublisherSdk& sdk);
    void showBaiduSplash(PublisherSdk& sdk);
    void preLogin(PublisherSdk& sdk);
    void startIos();
    void onLoggedIn();

    Node& addCover(std::string_view name, std::string_view picture);
    void startWaiting();
    void stopWaiting();

    void addTencentButtons(PublisherSdk& sdk);
    void addSwitchButton(PublisherSdk& sdk);
    void setBtnState(bool loggedIn);

    LoginView& screen_;
    Handle<Node> cover_;
    Handle<Node> spinner_;
    Timer iosPoll_;
    bool initSuccCalled_ = false;
};
