/*
 * Lets the player write a guild horn message and send it after a confirmation. Typed text is cut
 * to the byte limit and cleaned, then kept as the one message from which the input box, the
 * remaining count and the preview are drawn. Sending only dispatches an event with the text.
 */
#include "features/guild/familyNote/FamilyLaBaView.h"

#include <algorithm>

#include "base/Text.h"
#include "features/guild/FamilyEvents.h"
#include "features/mainScreen/chat/ChatWidgets.h"
#include "runtime/util/StringUtil.h"
#include "ui/controls/EditBox.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int EMOTICON_BYTES = 3;

}  // namespace

std::string FamilyLaBaView::accepted(std::string_view typed) {
    std::string text =
        typed.size() > MAX_BYTES ? StringUtil::skrip_string_removechar(typed.substr(0, MAX_BYTES)) : std::string(typed);
    // Each angle bracket becomes one asterisk, so 1<2 turns into 1*2 and the length stays within
    // the limit.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '<' || c == '>'; }, '*');
    return text;
}

void FamilyLaBaView::build() {
    setTitleTxt("帮派喇叭");
    place("input", ui::newEditBox({.size = {520, 44},
                                   .placeholder = "请点击此处输入",
                                   .onBegan = [this] { get<EditBox>("input").setString(message_); },
                                   .onEnded = [this](const std::string& typed) { keep(accepted(typed)); }}));
    place("expression", ui::newCustomButton("#chat/biaoqing.png", [this] {
              if (find<Node>("picker")) return;
              place("picker", chat::newEmoticonPicker([this](std::string_view key) { addEmoticon(key); }));
          }));
    place("send", ui::newGreen3Button("发 送", [this] { sendHorn(); }));
    keep("");
}

void FamilyLaBaView::keep(std::string message) {
    // Stored first, because the box, the count and the preview below all read it.
    message_ = std::move(message);
    get<EditBox>("input").setString(message_);
    // The size is made signed before the subtraction. It counts bytes, so a Chinese character of
    // three UTF-8 bytes lowers the number by 3.
    setText("remain", "还可以输入" + text::number(MAX_BYTES - static_cast<int64_t>(message_.size())) + "个字符");
    setHtml("preview", HtmlUtil::createHtmlExpression(HtmlUtil::escape(message_)));
}

void FamilyLaBaView::addEmoticon(std::string_view key) {
    const std::string typed = get<EditBox>("input").getString();
    if (typed.size() + EMOTICON_BYTES >= MAX_BYTES) return ui::showTip("字符数量超过限制数量！");
    keep(typed + std::string(key));
}

void FamilyLaBaView::sendHorn() {
    if (message_.empty()) return ui::showTip("请输入喇叭内容");
    // The confirming button holds its own copy of the message, so what is sent is the text as it
    // stood when the question was asked.
    ui::createAlertView(
        {.desc = "您确定花费100钻石使用帮派喇叭吗？",
         .btns = {{"", {}}, {"", [msg = message_] { dispatchEvent<EventType::REQUEST_FAMILY_LABA_SEND>({msg}); }}},
         .alertTag = "familylaba",
         .needCheckBox = false});
}
