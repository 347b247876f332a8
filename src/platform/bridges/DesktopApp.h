#pragma once

#include <vector>

#include "platform/bridges/PhoneApp.h"

/// What a desktop does in a phone application's place. The device id is made up once and kept in the local settings;
/// a QR code is "scanned" by copying its text to the clipboard.
class DesktopApp : public PhoneApp {
public:
    /// The one in use; throws when a port has replaced it.
    static DesktopApp& current();

    std::optional<std::string> call(std::string_view method, const BridgeRecord& arguments = {}) override;
    void setPushMessage(const PushMessage& message) override { pushMessages.push_back(message); }
    void startScanQRLogin() override;
    void startMp4(const std::string& name, const std::string& type) override { movies.push_back(name + "." + type); }
    /// It shows nothing, and reports the video's end in the next frame.
    std::unique_ptr<VideoPlayer> createVideoPlayer() override;

    /// Results by method name, which go before the desktop's own.
    std::map<std::string, std::string, std::less<>> answers;
    std::function<std::string()> readClipboard;

    // What a phone would have shown.
    std::vector<PushMessage> pushMessages;
    std::vector<std::string> movies;
};
