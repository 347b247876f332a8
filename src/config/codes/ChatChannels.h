#pragma once

/// The chat channels as messages number them, which the client and the local server share.
namespace CHANNEL_SIGN {
enum : int { WORLD = 1, FACTION = 2, FAMILY = 3, TEAM = 4, LEVEL = 5, PAIRS = 6, CROSS = 7, NEARBY = 21 };
}

/// The `type` of a broadcast: a banner across the screen or a line of the chat; and the `sub_type` of a chat line that
/// the world channel shows too.
inline constexpr int BROADCAST_BANNER = 2909, BROADCAST_CHAT = 2910, BROADCAST_CHAT_WORLD = 2915;
