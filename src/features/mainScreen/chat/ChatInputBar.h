#pragma once

#include "ui/windows/BaseLayer.h"

class EditBox;

/// The foot of the chat panel: the input line or the hold-to-talk pad, and the buttons round it.
class ChatInputBar : public BaseLayer {
public:
    enum Mode {
        NO_VOICE,
        VOICE_KEY_BOARD,  ///< the pad, with a switch to the keyboard
        VOICE_BUGLE,      ///< the keyboard, with a switch to the pad
    };

    struct Options {
        Mode mode = NO_VOICE;
        std::string prompt;
        std::function<void()> onSend, onSharePosition;
        std::function<void(Mode)> onModeChange;
    };

    explicit ChatInputBar(Options options) : options_(std::move(options)) {}

    std::string getInput() const;
    /// Does nothing while the pad shows.
    void setInput(std::string_view text);
    void setButtonsGrey(bool grey);
    void closePicker() { ui::removeSelf(picker_); }

protected:
    void build() override;

private:
    void showMode();
    void placeModeSwitch(const std::string& picture, Mode next);
    void placeTalkPad();
    void limitInput(const std::string& typed);
    void addEmoticon(std::string_view key);

    Options options_;
    Handle<EditBox> input_;
    Handle<Node> pad_;
    Handle<Node> picker_;
};
