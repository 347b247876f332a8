#pragma once

#include <memory>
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

/// Shows a video above the game. Its reports come from the frame loop.
class VideoPlayer : public Owner {
public:
    enum class Event { Playing, Paused, Stopped, Completed };

    virtual void play(const std::string& file) = 0;
    virtual void stop() = 0;
    virtual void resume() = 0;
    virtual void setFullScreenEnabled(bool enabled) = 0;

    Signal<Event> reported;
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
    virtual std::unique_ptr<VideoPlayer> createVideoPlayer() = 0;

    Signal<const std::string&> scanned;
};
