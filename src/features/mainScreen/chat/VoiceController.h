#pragma once

#include <memory>
#include <string>

#include "base/Singleton.h"

/// Records, uploads and plays voice messages. A port that has a recorder installs its own subclass, which sends a
/// finished recording as SEND_CHAT_MESSAGE with its id and length. This class itself is the device without one.
class VoiceController {
public:
    enum class Ending { Stop, Cancel };

    virtual ~VoiceController() = default;

    static VoiceController& current() { return *Slot::getInstance().controller; }
    static void install(std::unique_ptr<VoiceController> controller) {
        Slot::getInstance().controller = std::move(controller);
    }

    virtual bool isVoiceExecutable() const { return false; }

    /// Starts a recording.
    virtual void openView() {}
    /// Shows whether letting go now would send it.
    virtual void changeSpeakingState(bool /*inside*/) {}
    /// Sends or drops the recording, if there is one.
    virtual void closeView(Ending) {}

    virtual void setUnread(const std::string& /*voice_guid*/, bool /*unread*/) {}
    /// Plays the unheard messages.
    virtual void startAutoPlayVoice() {}

private:
    struct Slot : Singleton<Slot> {
        std::unique_ptr<VoiceController> controller = std::make_unique<VoiceController>();
    };
};
