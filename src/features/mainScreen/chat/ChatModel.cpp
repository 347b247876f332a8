/*
 * Turns each arriving message into a ChatLine, files it under a tab and tells the screens about
 * it. Most lines are formatted twice, for the panel's font and the box's, and go through
 * fileAndAnnounce, which stores the line with addRecord and then dispatches the event with the
 * same shared line. Horns and the client's own lines call addRecord directly, so
 * MAINUI_CHATMESSAGE_ADD is not raised for them. Horns also wait in a queue from which
 * getMsgFromTmpLabaRecord takes them one by one.
 */
#include "features/mainScreen/chat/ChatModel.h"

#include "base/Text.h"
#include "features/mainScreen/chat/ChatMarkup.h"
#include "game/role/RoleModel.h"
#include "platform/storage/UserDefault.h"
#include "proto/broadcast.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"

namespace {

/// Each takes ten seconds to show, so this is a quarter of an hour of them.
constexpr size_t MAX_WAITING_HORNS = 100;

template <class Item>
void pushBounded(std::deque<Item>& list, Item item, size_t limit = ChatModel::MAX_LINES) {
    // The list may stand one over its limit between the two steps. With a limit of 30 the 31st
    // line pushes out the first, leaving 2 to 31; one pop is enough because a call adds one item.
    list.push_back(std::move(item));
    if (list.size() > limit) list.pop_front();
}

template <class Message>
ChatLine formatted(ChatTexts (*format)(const Message&, int), const Message& message) {
    return {.panel = format(message, ChatLine::PANEL_FONT), .box = format(message, ChatLine::BOX_FONT)};
}

void setPortrait(ChatLine& line, const moxproto::p_chat_role& sender) {
    line.category = sender.category();
    line.sex = sender.sex();
}

/// The role id twice, as it has always been stored.
std::string settingKey(std::string_view name) {
    const std::string id = text::number(dataGlobal().myId);
    // For role 72 the world setting is stored under "7272isRecvWorldMsg", so roles on one device
    // keep separate settings.
    return id + id + std::string(name);
}

}  // namespace

int ChatModel::getChannelSignByChannel(int tab) {
    switch (tab) {
        case CHANNEL::FAMILY: return CHANNEL_SIGN::FAMILY;
        case CHANNEL::NEAR: return CHANNEL_SIGN::NEARBY;
        case CHANNEL::PRIVATE: return CHANNEL_SIGN::PAIRS;
        case CHANNEL::CROSS: return CHANNEL_SIGN::CROSS;
        // WORLD lands here together with tabs that have no channel of their own, such as SYSTEM:
        // words sent from those go to the world.
        default: return CHANNEL_SIGN::WORLD;
    }
}

void ChatModel::onChatInChannel(const moxproto::m_chat_in_channel_toc& message) {
    const auto tab = chat::tabOfChannel(message.channel_type());
    // This must come before formatting, as formatChannelLine requires a channel that has a tab.
    if (!tab) return;
    ChatLine line = formatted(chat::formatChannelLine, message);
    // The flag counts on the family tab alone; elsewhere the line stays an ordinary player's line
    // and keeps its sender.
    line.system_flag = tab == CHANNEL::FAMILY && message.system_flag();
    if (!line.system_flag) line.role_info = message.role_info();
    setPortrait(line, message.role_info());
    line.voice_guid = message.voice_guid();
    line.voice_len = message.voice_len();
    fileAndAnnounce(std::move(line), *tab);
}

void ChatModel::onGeneralBroadcast(const Markup& markup) {
    ChatLine line = formatted(chat::formatBroadcastLine, markup);
    line.isBroadcast = true;
    fileAndAnnounce(std::move(line), CHANNEL::WORLD);
}

void ChatModel::onChatInPairs(const moxproto::m_chat_in_pairs_toc& message) {
    // An answer without words files nothing and leaves the read flag as it was.
    if (message.msg().empty()) return;
    ChatLine line = formatted(chat::formatPrivateLine, message);
    setPortrait(line, message.from_role_info());
    myPrivateList_.insert(message.from_role_info().rolename());
    // A panel that shows the line marks it read again while it is filed.
    privateChatRead_ = false;
    fileAndAnnounce(std::move(line), CHANNEL::PRIVATE);
    // Dispatched last, so listeners see the settled flag: still false, or true if a panel reset it
    // during filing.
    dispatchEvent<EventType::CHAT_PRIVATE_MSG_UPDATE>();
}

void ChatModel::onBubbleMessage(const moxproto::m_bubble_msg_toc& message) {
    if (message.msg().empty()) return;
    ChatLine line = formatted(chat::formatNearbyLine, message);
    // There is no role_info here, so the row gets plain frames and its portrait ignores touches.
    line.category = message.actor_category();
    fileAndAnnounce(std::move(line), CHANNEL::NEAR);
}

void ChatModel::onLabaShowOff(const moxproto::m_broadcast_laba_toc& message) {
    auto line =
        std::make_shared<ChatLine>(ChatLine{.panel = chat::onFormatLabaMsg(message), .role_info = message.role_info()});
    setPortrait(*line, message.role_info());
    // Both lists share one line, and both hold it before the event, so a listener can take the
    // horn at once.
    addRecord(line, LABA_TYPE);
    addMsgToTmpLabaRecord(line);
    dispatchEvent<EventType::CHAT_LABA_DISPLAY>();
}

void ChatModel::addSystemMessageManul(const Markup& markup) {
    if (markup.empty()) return;
    addRecord(std::make_shared<ChatLine>(ChatLine{.panel = {.contentmsg = markup}}), CHANNEL::SYSTEM);
}

moxproto::m_chat_in_channel_toc ChatModel::makeFakeBadMsg(const std::string& words, int tab) {
    constexpr int FAKE_LEVEL = 90;
    constexpr int HEADS[] = {11, 22, 32};
    moxproto::m_chat_in_channel_toc line;
    line.set_succ(true);
    line.set_msg(words);
    if (tab == CHANNEL::WORLD || tab == CHANNEL::FAMILY) line.set_channel_type(getChannelSignByChannel(tab));
    auto& sender = *line.mutable_role_info();
    sender.set_roleid(myRole().role_id());
    sender.set_rolename(myRole().role_name());
    sender.set_level(FAKE_LEVEL);
    sender.set_sex(myRole().sex());
    sender.set_category(myRole().category());
    if (const int* head = nth(HEADS, myRole().category())) sender.set_head(*head);
    sender.set_super_vip_level(myRole().super_vip_level());
    sender.set_vip(myRole().vip_level());
    *sender.mutable_titles() = myRole().cur_title();
    return line;
}

void ChatModel::fileAndAnnounce(ChatLine line, int tab) {
    const ChatLinePtr shared = std::make_shared<ChatLine>(std::move(line));
    addRecord(shared, tab);
    dispatchEvent<EventType::MAINUI_CHATMESSAGE_ADD>({.message = shared});
}

void ChatModel::addRecord(const ChatLinePtr& line, int tab) {
    const Record record{line, tab};
    pushBounded(chatRecord_[tab], record);
    // The mixed list has its own limit: a busy channel can push a quiet one's line out of it while
    // that line's own tab still keeps it.
    if (!line->system_flag) pushBounded(allChatRecord_, record);
    // Emitted after both lists are updated. The record is a local, so a slot that needs it later
    // must copy it.
    recordAdded.emit(record);
}

void ChatModel::addMsgToTmpLabaRecord(ChatLinePtr line) {
    pushBounded(tmpLabaRecord_, std::move(line), MAX_WAITING_HORNS);
}

ChatLinePtr ChatModel::getMsgFromTmpLabaRecord() {
    if (tmpLabaRecord_.empty()) return nullptr;
    ChatLinePtr first = std::move(tmpLabaRecord_.front());
    tmpLabaRecord_.pop_front();
    return first;
}

void ChatModel::resetprivateChatRead() {
    privateChatRead_ = true;
    dispatchEvent<EventType::CHAT_PRIVATE_MSG_UPDATE>();
}

bool ChatModel::getChatSettingVal(std::string_view name) {
    return UserDefault::getBool(settingKey(name), true);
}

void ChatModel::setChatSettingVal(std::string_view name, bool value) {
    UserDefault::setBool(settingKey(name), value);
}

const ShieldWords& ChatModel::shieldWords() {
    // Built on first use and never reset, so the returned reference holds as long as the model.
    if (!shieldWords_) shieldWords_.emplace();
    return *shieldWords_;
}
