#pragma once

#include <string_view>

#include "base/Geometry.h"
#include "features/mainScreen/chat/ChatLine.h"

namespace moxproto {
class m_broadcast_laba_toc;
}

/// Turns received messages into markup. A player's words are escaped here; all that they can bring to life is an
/// emoticon, the link to a map position and the link to an item of their own.
namespace chat {

/// Makes a text one piece of a link target, whose pieces are joined by "_".
std::string targetPiece(std::string_view text);
std::string somebodyTarget(std::string_view name, std::string_view roleId);
/// The message that shares a position.
Markup positionLink(int64_t mapId, Cell cell);
/// What begins a broadcast.
Markup systemPrefix(int size);

/// The tab that a wire channel's lines are filed under, if it has one.
std::optional<int> tabOfChannel(int channel_type);

/// The channel must have a tab.
ChatTexts formatChannelLine(const moxproto::m_chat_in_channel_toc& line, int size);
ChatTexts formatBroadcastLine(const Markup& markup, int size);
ChatTexts formatPrivateLine(const moxproto::m_chat_in_pairs_toc& line, int size);
ChatTexts formatNearbyLine(const moxproto::m_bubble_msg_toc& line, int size);
ChatTexts onFormatLabaMsg(const moxproto::m_broadcast_laba_toc& line);
/// For the banner.
Markup formatGeneralBroadcast(const Markup& markup);

}  // namespace chat
