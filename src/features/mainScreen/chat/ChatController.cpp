/*
 * Connects the chat panels, the server's chat messages and ChatModel. Outgoing requests arrive as
 * events and leave through the send functions, with emoticons converted on the way. Incoming lines
 * are checked for length, and channel, private, nearby and system lines also against the player's
 * chat settings, before the model sees them. Voices are reported to VoiceController, and shown
 * items end in a goods tip. All of this depends on init, which registers the panels, events and
 * messages.
 */
#include "features/mainScreen/chat/ChatController.h"

#include "config/ChatLimits.h"
#include "config/codes/ChatChannels.h"

#include "features/mainScreen/chat/ChatLaBaView.h"
#include "features/mainScreen/chat/ChatMarkup.h"
#include "features/mainScreen/chat/ChatModel.h"
#include "features/mainScreen/chat/ChatView.h"
#include "features/mainScreen/chat/MainUIChatView.h"
#include "features/mainScreen/chat/ShowOff.h"
#include "features/mainScreen/chat/VoiceController.h"
#include "game/items/GoodsModel.h"
#include "game/items/ShowGoodsEvents.h"
#include "game/social/SocialEvents.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/broadcast.pb.h"
#include "proto/chat.send.h"
#include "runtime/state/DataGlobal.h"
#include "ui/notices/BroadcastMessage.h"

FEATURE_ENTRY(ChatController)

namespace {

constexpr char ATLAS[] = "allPlist/chat.plist";

ChatModel& chatControllerModel() {
    return ChatModel::getInstance();
}

/// A longer line would cost every listener a long frame to lay out; only a faulty or hostile server sends one.
bool fits(const std::string& words) {
    return words.size() <= MAX_CHAT_LINE_BYTES;
}

// World, guild, team and nearby lines follow a setting each, cross-server lines pass just while
// the player is on a cross server, and an unlisted channel is dropped. The sender plays no part,
// so the player's own lines are filtered in the same way.
bool receives(int channel_type) {
    switch (channel_type) {
        case CHANNEL_SIGN::WORLD: return ChatModel::getChatSettingVal(ChatSetting::WORLD);
        case CHANNEL_SIGN::FAMILY: return ChatModel::getChatSettingVal(ChatSetting::FAMILY);
        case CHANNEL_SIGN::TEAM: return ChatModel::getChatSettingVal(ChatSetting::TEAM);
        case CHANNEL_SIGN::NEARBY: return ChatModel::getChatSettingVal(ChatSetting::NEARBY);
        case CHANNEL_SIGN::CROSS: return dataGlobal().is_cross_server;
        default: return false;
    }
}

void noteVoice(const std::string& voice_guid) {
    // The mark comes first, so that it is already set when automatic playing starts.
    VoiceController::current().setUnread(voice_guid, true);
    if (ChatModel::getChatSettingVal(ChatSetting::AUTO_PLAY_VOICE)) VoiceController::current().startAutoPlayVoice();
}

}  // namespace

void ChatController::init() {
    // Shared with the panel's onClosed below: closing the chat panel in the middle of a recording
    // cancels it instead of sending it.
    const auto dropRecording = [] { VoiceController::current().closeView(VoiceController::Ending::Cancel); };
    chatView_.opensOn(EventType::OPEN_CLOSE_CHAT_VIEW, {.atlases = {ATLAS}, .onClosed = dropRecording});
    labaView_.opensOn(EventType::OPEN_CLOSE_CHAT_LABA_VIEW, ATLAS);
    mainUIParts().chatBox = Node::make<MainUIChatView>;

    listen<EventType::SEND_CHAT_MESSAGE>(&ChatController::sendChatMessageHandler);
    listen<EventType::REQUEST_SHOW_EQUIP>(&ChatController::requestGoodShowHandler);
    listen<EventType::REQUEST_CHAT_GOODS>(&ChatController::requestChatGoodsHandler);

    onMessage(&ChatController::m_broadcast_general_toc);
    onMessage(&ChatController::m_chat_in_channel_toc);
    // Refusal::Handled goes with the two replies whose handlers test succ() themselves: this one
    // shows the reason, the goods reply just stops.
    onMessage(&ChatController::m_chat_in_pairs_toc, Refusal::Handled);
    onMessage(&ChatController::m_bubble_msg_toc);
    onMessage(&ChatController::m_chat_get_goods_toc, Refusal::Handled);
    onMessage<moxproto::m_broadcast_show_off_toc>(chat::onBroadCastShowOff);
    // Horn lines are checked for length alone; no chat setting holds them back here.
    onMessage<moxproto::m_broadcast_laba_toc>([](const moxproto::m_broadcast_laba_toc& line) {
        if (fits(line.content())) chatControllerModel().onLabaShowOff(line);
    });
    ignore<moxproto::m_goods_show_goods_toc, moxproto::m_chat_show_goods_toc, moxproto::m_chat_join_channel_toc,
           moxproto::m_chat_leave_channel_toc, moxproto::m_bubble_send_toc, moxproto::m_chat_add_black_toc>();
}

void ChatController::sendChatMessageHandler(const ChatMessage& message) {
    const std::string words = HtmlUtil::replaceHtmlExpression(message.msg);
    // Private words are addressed by role id instead of a channel sign, and no voice goes with
    // them.
    if (message.channelIndex == CHANNEL::PRIVATE) {
        send::m_chat_in_pairs_tos(message.to_role_id, words, message.shield);
        return;
    }
    // A nearby line goes out as text only: even if the message carries a voice, an empty guid and
    // length 0 are sent.
    const bool voiced = message.channelIndex != CHANNEL::NEAR;
    send::m_chat_in_channel_tos(ChatModel::getChannelSignByChannel(message.channelIndex), words,
                                voiced ? message.voice_guid : std::string(), voiced ? message.voice_len : 0,
                                message.shield);
}

void ChatController::requestGoodShowHandler(const GoodsToShow& shown) {
    // The bag id comes first, then the goods id. goodsModel is dereferenced here, so the event
    // must carry an item.
    const int64_t goods[] = {shown.bagId, shown.goodsModel->id()};
    send::m_chat_show_goods_tos(CHANNEL_SIGN::WORLD, {}, false, 0, goods);
}

void ChatController::requestChatGoodsHandler(const ChatGoods& goods) {
    // For somebody else's item the owner is looked up as well, without opening the role panel. The
    // player's own item needs only the goods request, whose answer arrives in
    // m_chat_get_goods_toc.
    if (goods.roleId != dataGlobal().myId) {
        dispatchEvent<EventType::REQUEST_LOOKUP_PLAYER>({.role_id = goods.roleId, .isNotOpenRolePanel = true});
    }
    send::m_chat_get_goods_tos(goods.roleId, goods.id);
}

void ChatController::m_chat_get_goods_toc(const moxproto::m_chat_get_goods_toc& reply) {
    if (!reply.succ()) return;
    const GoodsPtr goods = GoodsModel::createWithPGoods(reply.goods_info());
    // A horcrux has a panel of its own and leaves here, before the flags for the ordinary tip are
    // set.
    if (goods->isHorcrux()) return openPanel<EventType::OPEN_CLOSE_HUNQI_GOODS_TIPS_VIEW>(goods);
    goods->is_other_equip = goods->p_goods().roleid != dataGlobal().myId;
    goods->p_goods().isFormChat = true;
    GoodsTip::showGoodsTip(goods, {.hideButtons = true, .noCompare = true});
}

void ChatController::m_broadcast_general_toc(const moxproto::m_broadcast_general_toc& message) {
    if (!fits(message.content())) return;
    for (const int type : message.type()) {
        if (type == BROADCAST_CHAT && !ChatModel::getChatSettingVal(ChatSetting::SYSTEM)) return;
        // A chat broadcast of the world subtype goes both to the banner and into the chat, a
        // banner broadcast to the banner alone. A chat broadcast of another subtype does neither.
        const bool inChat = type == BROADCAST_CHAT && message.sub_type() == BROADCAST_CHAT_WORLD;
        // The server writes these broadcasts as rich text.
        const Markup content = HtmlUtil::fromServer(message.content());
        if (inChat || type == BROADCAST_BANNER) BroadcastMessage::addMsg(chat::formatGeneralBroadcast(content));
        if (inChat) chatControllerModel().onGeneralBroadcast(content);
    }
}

void ChatController::m_chat_in_channel_toc(const moxproto::m_chat_in_channel_toc& line) {
    // Filtering comes before the voice is noted, so a dropped line leaves no unread voice behind.
    // The player's own voice is never marked unread, and for others the mark is set before the
    // model receives the line.
    if (!receives(line.channel_type()) || !fits(line.msg())) return;
    if (line.role_info().roleid() != dataGlobal().myId && !line.voice_guid().empty()) noteVoice(line.voice_guid());
    chatControllerModel().onChatInChannel(line);
}

void ChatController::m_chat_in_pairs_toc(const moxproto::m_chat_in_pairs_toc& line) {
    // The setting is tested before the result, so with private chat switched off even a refusal
    // shows only this tip. The reason is escaped because it is plain text from the server.
    if (!ChatModel::getChatSettingVal(ChatSetting::PRIVATE)) return ui::showTip("您已屏蔽私聊频道");
    if (!line.succ()) return ui::showTip(HtmlUtil::escape(line.reason()));
    if (fits(line.msg())) chatControllerModel().onChatInPairs(line);
}

void ChatController::m_bubble_msg_toc(const moxproto::m_bubble_msg_toc& line) {
    if (ChatModel::getChatSettingVal(ChatSetting::NEARBY) && fits(line.msg()))
        chatControllerModel().onBubbleMessage(line);
}
