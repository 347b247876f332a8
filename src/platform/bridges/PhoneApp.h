#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/bridges/PublisherSdk.h"

struct PushMessage {
    std::string title;
    std::string text;
    int delaySeconds = 0;
    int toleranceSeconds = 300;
    int repeatSeconds = 86400;
};

/// The application around the game on a phone. A port derives from it; `DesktopApp` stands in elsewhere.
class PhoneApp : public Owner {
public:
    /// Calls a static method of Android's main activity or a class method of the iOS application. Nothing when the
    /// call fails.
    virtual std::optional<std::string> call(std::string_view method, const BridgeRecord& arguments = {}) = 0;
    virtual void setPushMessage(const PushMessage& message) = 0;
    /// The result comes through `scanned`.
    virtual void startScanQRLogin() = 0;
    /// Plays the start movie above the game, which does not wait for it.
    virtual void startMp4(const std::string& name, const std::string& type) = 0;

    Signal<const std::string&> scanned;
};
