/*
 * Lets the player compose a horn message by typing, by picking emoticons or by choosing an earlier
 * one. content_ is the message that will be sent, and setContent keeps the edit box and the
 * remaining count in step with it. Typed text becomes content_ only if it is within the limit.
 * Sending converts the emoticons, records the message in ChatModel for the next opening and closes
 * the panel.
 */
#include "features/mainScreen/chat/ChatLaBaView.h"

#include "base/Text.h"
#include "features/mainScreen/chat/ChatController.h"
#include "features/mainScreen/chat/ChatModel.h"
#include "features/mainScreen/chat/ChatWidgets.h"
#include "game/items/GoodsModel.h"
#include "game/items/ItemEvents.h"
#include "game/util/Numbers.h"
#include "proto/broadcast.send.h"
#include "ui/controls/EditBox.h"
#include "ui/lists/TableView.h"

namespace {

constexpr int MAX_CHARACTERS = 30;

int countOf(std::string_view text) {
    return GameUtil::calStrTotalByte(text, true);
}

}  // namespace

ChatLaBaView::ChatLaBaView(const OpenCloseRequest& request) : BasePanel({.style = 2}) {
    // Without a horn in the request the id stays 0.
    if (const GoodsPtr horn = optionsOf<EventType::OPEN_CLOSE_CHAT_LABA_VIEW>(request)) labaId_ = horn->id();
}

void ChatLaBaView::build() {
    setTitleTxt("小喇叭", 25);
    place("input", ui::newEditBox({.placeholder = "请点击此处输入:",
                                   .onEnded = [this](const std::string& typed) { acceptTyped(typed); },
                                   .onReturn =
                                       [this](const std::string&) {
                                           // Not the line that stood before a refused one.
                                           if (typedFits_) sendHorn();
                                       }}));
    place("expressionBtn", ui::newCustomButton("#chat/biaoqing.png", [this] { initExpressionView(); }));
    place("clearBtn", ui::newGreen3Button("清 空", [this] { setContent(""); }));
    place("sendBtn", ui::newGreen3Button("发 送", [this] { sendHorn(); }));
    // Has to follow the placing of the input, which setContent looks up by name; it also writes
    // the first remaining count.
    setContent("");
    createTableview();
}

void ChatLaBaView::createTableview() {
    const auto& history = ChatModel::getInstance().getMsgFromLabaRecord();
    setShown({"noHistory"}, history.empty());
    if (history.empty()) return;
    const auto fill = [](TableCell& row, const std::string& content) {
        // Escaping comes first, since it would otherwise turn the emoticon markup into visible
        // text.
        row.setHtml("content", HtmlUtil::createHtmlExpression(HtmlUtil::escape(content)));
    };
    auto& list = place("history", ui::newList<std::string>({.cell = "ChatLaBaView.row"}, fill));
    list.onSelect([this](const std::string& content) { setContent(content); }).show(history);
}

void ChatLaBaView::initExpressionView() {
    place("picker", chat::newEmoticonPicker([this](std::string_view key) {
              // Checked before anything is added, so a refused emoticon leaves the message as it
              // was: 27 counted characters and a code of 3 make 30 and pass, 28 and 3 make 31 and
              // do not.
              if (countOf(content_) + countOf(key) > MAX_CHARACTERS) return ui::showTip("字符数量超过限制数量！");
              setContent(content_ + std::string(key));
          }));
}

void ChatLaBaView::acceptTyped(const std::string& typed) {
    typedFits_ = countOf(typed) <= MAX_CHARACTERS;
    if (!typedFits_) ui::showTip(HtmlUtil::format("聊天消息不能超过{}个字符", MAX_CHARACTERS));
    // A refused line is replaced in the edit box by the last accepted content.
    setContent(typedFits_ ? typed : content_);
}

// Taken by value, so that a caller can pass content_ itself, as acceptTyped does, without moving
// it from under the call.
void ChatLaBaView::setContent(std::string content) {
    content_ = std::move(content);
    get<EditBox>("input").setString(content_);
    setText("remain", "还可以输入" + text::number(MAX_CHARACTERS - countOf(content_)) + "个字符");
}

void ChatLaBaView::sendHorn() {
    if (content_.empty()) return ui::showTip("发送内容不能为空！");
    const std::string content = HtmlUtil::replaceHtmlExpression(content_);
    send::m_broadcast_laba_tos(labaId_, content);
    ChatModel::getInstance().addMsgToLabaRecord(content);
    close();
}
