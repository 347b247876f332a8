#pragma once

#include "features/mainScreen/chat/ChatEvents.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ChatLaBaView;
class ChatView;
struct GoodsToShow;

namespace moxproto {
class m_broadcast_general_toc;
class m_bubble_msg_toc;
class m_chat_get_goods_toc;
class m_chat_in_channel_toc;
class m_chat_in_pairs_toc;
}  // namespace moxproto

/// Sends what the player says, and hands the model the lines that the player wants to receive.
class ChatController : public Controller<ChatController> {
public:
    void init();

    /// `content` has its emoticons as "&" codes.
    /// Sends the text as it is.

private:
    void sendChatMessageHandler(const ChatMessage& message);
    void requestGoodShowHandler(const GoodsToShow& shown);
    void requestChatGoodsHandler(const ChatGoods& goods);

    void m_broadcast_general_toc(const moxproto::m_broadcast_general_toc& message);
    void m_chat_in_channel_toc(const moxproto::m_chat_in_channel_toc& line);
    void m_chat_in_pairs_toc(const moxproto::m_chat_in_pairs_toc& line);
    void m_bubble_msg_toc(const moxproto::m_bubble_msg_toc& line);
    void m_chat_get_goods_toc(const moxproto::m_chat_get_goods_toc& reply);

    template <class... Replies>
    void ignore() {
        (onMessage<Replies>([] {}), ...);
    }

    PanelOpener<ChatView> chatView_;
    PanelOpener<ChatLaBaView> labaView_;
};
