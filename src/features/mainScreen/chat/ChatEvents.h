#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/social/SocialEvents.h"
#include "runtime/events/EventArgs.h"

struct ChatLine;
using ChatLinePtr = std::shared_ptr<const ChatLine>;

/// The tabs of the chat panel, under which lines are filed.
namespace CHANNEL {
enum : int {
    WORLD = 1,
    SYSTEM = 2,  ///< the mixed tab
    FAMILY = 3,
    NEAR = 4,
    PRIVATE = 5,
    SETTING = 6,
    CROSS = 7,
};
}  // namespace CHANNEL

/// Horn lines are filed under this; it has no tab.
inline constexpr int LABA_TYPE = 100;
static_assert(CHAT_TAB_PRIVATE == CHANNEL::PRIVATE);

struct ChatMessage {
    int channelIndex = CHANNEL::WORLD;
    std::string privateChatName{};
    int64_t to_role_id = 0;
    std::string msg{};  ///< with emoticons as "$" codes
    bool shield = false;
    std::string voice_guid{};
    int voice_len = 0;
};

/// An item that somebody has shown.
struct ChatGoods {
    int64_t id = 0;
    int64_t roleId = 0;
};

struct ChatBoxLine {
    ChatLinePtr message;
    bool isBroadCast = false;
};

struct FlowerEffect {
    int64_t _type = 0;  ///< the broadcast's template
    int64_t time = 0;   ///< seconds
};

DECLARE_EVENT(SEND_CHAT_MESSAGE, ChatMessage);
DECLARE_EVENT(REQUEST_CHAT_GOODS, ChatGoods);

DECLARE_EVENT(MAINUI_CHATMESSAGE_ADD, ChatBoxLine);
DECLARE_EVENT(CHAT_PRIVATE_MSG_UPDATE);
DECLARE_EVENT(CHAT_LABA_DISPLAY);

// What broadcasts set off.
DECLARE_EVENT(YIJIERUQING_FLESH_GUIDE);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_FLOWER_EFFECT_VIEW, FlowerEffect);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_FASHION_SHOWOFF_VIEW, std::vector<std::string>);  // the broadcast's parameters
