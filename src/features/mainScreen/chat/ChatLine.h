#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/codes/ChatChannels.h"
#include "features/mainScreen/chat/ChatEvents.h"
#include "proto/chat.pb.h"
#include "ui/text/HtmlUtil.h"

/// A line's markup at one font size. All of it is safe to show.
struct ChatTexts {
    Markup channeltag{};
    Markup titlemsg{};
    Markup contentmsg{};
};

/// One received line, formatted on arrival.
struct ChatLine {
    static constexpr int PANEL_FONT = 21, BOX_FONT = 18;

    ChatTexts panel{};
    ChatTexts box{};  ///< for the main screen

    /// The sender of a channel line or a horn; only these show badges.
    std::optional<moxproto::p_chat_role> role_info{};
    // For the portrait, of any sender.
    int category = 1;
    int sex = 1;

    bool isBroadcast = false;
    bool system_flag = false;  ///< a guild line that the server wrote
    std::string voice_guid{};
    int voice_len = 0;
    /// Of a templated broadcast; some of its links read them.
    std::vector<std::string> params{};
};
