/*
 * Builds the foot of the chat panel and swaps its contents between keyboard and hold-to-talk pad.
 * The mode in options_ decides what showMode places, and a mode switch changes that field, tells
 * the owner and rebuilds. Typed text stays in the edit box, from which the owner fetches it with
 * getInput. The pad passes touches on to VoiceController, which does the recording.
 */
#include "features/mainScreen/chat/ChatInputBar.h"

#include "base/Text.h"
#include "base/Utf8.h"
#include "features/mainScreen/chat/ChatWidgets.h"
#include "features/mainScreen/chat/VoiceController.h"
#include "ui/controls/EditBox.h"

namespace {

constexpr size_t MAX_BYTES = 90;
constexpr char PAD_IDLE[] = "#chat/bj_dark.png", PAD_HELD[] = "#chat/bj_light.png";
/// In the pad's space: where the finger may stray while it speaks.
constexpr Rect SPEAKING_AREA{-20, 0, 360, 90};

using Ending = VoiceController::Ending;

}  // namespace

void ChatInputBar::build() {
    place("posBtn", ui::newCustomButton("#chat/pos.png", options_.onSharePosition));
    place("sendBtn", ui::newGreen1Button("发 送", options_.onSend));
    place("expressionBtn", ui::newCustomButton("#chat/biaoqing.png", [this] {
              picker_ = place("picker", chat::newEmoticonPicker([this](std::string_view key) { addEmoticon(key); }));
          }));
    showMode();
}

void ChatInputBar::showMode() {
    const Mode mode = options_.mode;
    // Both are removed whatever the mode was, so that at most one of them stands afterwards and
    // input_ is empty while the pad shows. getInput and setInput rely on that.
    ui::removeSelf(input_);
    ui::removeSelf(pad_);
    setShown({"sendBtn", "expressionBtn"}, mode != VOICE_KEY_BOARD);
    if (mode == VOICE_KEY_BOARD) {
        placeModeSwitch("#chat/input", VOICE_BUGLE);
        return placeTalkPad();
    }
    if (mode == VOICE_BUGLE) placeModeSwitch("#chat/kInput", VOICE_KEY_BOARD);
    input_ = place(mode == NO_VOICE ? "input" : "shortInput",
                   ui::newEditBox({.placeholder = options_.prompt,
                                   .onEnded = [this](const std::string& typed) { limitInput(typed); },
                                   .onReturn = [this](const std::string&) { options_.onSend(); }}));
}

void ChatInputBar::placeModeSwitch(const std::string& picture, Mode next) {
    const auto change = [this, next] {
        // Going back to the keyboard removes the pad, so a recording still open is cancelled
        // first.
        if (next == VOICE_BUGLE) VoiceController::current().closeView(Ending::Cancel);
        // Must be set before showMode, which reads it to choose what to place.
        options_.mode = next;
        options_.onModeChange(next);
        showMode();
    };
    place("modeBtn", ui::newButton({.pictures = {picture + "_dark.png", picture + "_light.png"}, .onClick = change}));
}

void ChatInputBar::placeTalkPad() {
    auto& pad = place("talkPad", ui::new9Spr(PAD_IDLE));
    pad_ = pad;
    ui::addCentered(pad, ui::newLabel("请按住并说话"));
    // The handlers outlive this call. Capturing pad by reference refers to the node itself,
    // whereas end is a local and is therefore copied into the two handlers that use it.
    const auto begin = [&pad](const Touch&) {
        pad.setPicture(PAD_HELD);
        VoiceController::current().openView();
        return true;
    };
    const auto move = [&pad](const Touch& touch) {
        VoiceController::current().changeSpeakingState(SPEAKING_AREA.contains(pad.convertToNodeSpace(touch.location)));
    };
    const auto end = [&pad](bool sends) {
        pad.setPicture(PAD_IDLE);
        VoiceController::current().closeView(sends ? Ending::Stop : Ending::Cancel);
    };
    pad.setTouchHandler({.began = begin,
                         .moved = move,
                         .ended = [&pad, end](const Touch& touch) { end(pad.hitTest(touch.location)); },
                         .cancelled = [end](const Touch&) { end(false); }});
}

std::string ChatInputBar::getInput() const {
    return input_ ? input_->getString() : "";
}

void ChatInputBar::setInput(std::string_view text) {
    if (input_) input_->setString(text);
}

void ChatInputBar::setButtonsGrey(bool grey) {
    for (const char* name : {"posBtn", "sendBtn"}) get<UIButton>(name).setGrey(grey);
}

void ChatInputBar::limitInput(const std::string& typed) {
    // The limit counts bytes, not characters: 30 Chinese characters of three bytes each make 90
    // and pass, 31 make 93 and are cut back after the tip.
    if (typed.size() <= MAX_BYTES) return;
    ui::showTip(HtmlUtil::format("聊天消息不能超过{}个字符", MAX_BYTES));
    setInput(utf8::truncateBytes(typed, MAX_BYTES));
}

void ChatInputBar::addEmoticon(std::string_view key) {
    if (getInput().size() >= MAX_BYTES) return ui::showTip("表情数量超过的限定数量！");
    setInput(getInput().append(key));
}
