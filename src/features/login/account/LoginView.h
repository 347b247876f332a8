#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/windows/BaseLayer.h"

class AgreementBar;
class QrLogin;
class SdkLogin;
class ServerBar;

/// The login screen. Once the agreements are accepted it takes the edition's way to an account (typed, from the
/// publisher's SDK, or scanned) and offers the server bar and the login button.
class LoginView : public BaseLayer {
public:
    LoginView() : BaseLayer({.layout = "log", .touches = Touches::Everywhere}) {}

    /// Takes an account name and shows it in the account box.
    void exeView(std::string_view account);
    const std::string& getLoginName() const { return loginName_; }
    void setLoginName(std::string name) { loginName_ = std::move(name); }

    enum class Consent { Required, Waived };
    /// The steps of the login button.
    void logIn(Consent consent);

    // These two do nothing outside the QR edition.
    void showQRScanView();
    void onScanResultHandler(const std::string& accountString);

    // For the ways to an account.
    /// Builds the server bar and the buttons, once.
    void createContent();
    static void showNoticeView();
    /// Shows or hides the server bar and the login button.
    void setLoginAllowed(bool allowed);
    ServerBar& serverBar() const;

    /// The loose pictures of its first frame, which it lets go as it closes: decoded ahead by the buttons that lead
    /// back to it.
    static std::vector<std::string> picturesShown();
    /// The atlas that every panel shares ("allPlist/common.plist") and the few of its pictures that it shows: its
    /// check box, account box and buttons, and then those of the panels that it opens itself. Those alone are copied
    /// out of it, where the whole would hold 8 MiB decoded while the screen stands (`TextureCache::wantInParts`): its
    /// own ahead of its first frame, its panels' right after them.
    static constexpr std::string_view SHARED_ATLAS = "allPlist/common.plist";
    static std::vector<std::string> sharedPicturesShown();
    static std::vector<std::string> sharedPicturesOfItsPanels();
    /// Has the pictures of its first frame decoded on worker threads while the window opens and the core boots, so
    /// that the frame only takes them over: its backdrop and logo, its own atlas, and of the shared one the small copy.
    /// Only a matter of time: it loads them by their names as it would, and reports what is missing or damaged.
    static void decodeAhead();

protected:
    void build() override;
    void onEnter() override;
    void onExit() override;

private:
    void doSDKLogin();
    void createAccountInput();
    void onAccountEntered(const std::string& typed);
    std::optional<std::string> loginRefusal(Consent consent) const;
    void saveInfo();

    std::string loginName_;
    bool roadStarted_ = false;
    Handle<AgreementBar> agreement_;
    Handle<ServerBar> serverBar_;
    Handle<SdkLogin> sdkLogin_;
    Handle<QrLogin> qrLogin_;
};
