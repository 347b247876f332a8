#pragma once

#include "features/login/QRAccountInfo.h"
#include "ui/windows/BaseLayer.h"

class LoginView;

/// The part of the login screen that gets account and server from the QR code of the game's web edition.
class QrLogin : public BaseLayer {
public:
    explicit QrLogin(LoginView& screen) : BaseLayer({.layout = "log.qr"}), screen_(screen) {}

    /// Closes the connection and asks for a scan.
    void showQRScanView();
    void onScanResultHandler(const std::string& accountString);

protected:
    void build() override;

private:
    void useAccount(const std::string& accountString);
    void onQRServerListBack();
    void setQRDefaultServer();
    void onQRLoginBtnClickedHandler();
    void showQRBtn(bool shown);

    LoginView& screen_;
    std::optional<QRAccountInfo> qrParam_;
    bool showNoticeViewOnce_ = false;
};
