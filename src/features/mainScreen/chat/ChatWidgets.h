#pragma once

#include <functional>

#include "engine/Node.h"

class Stack;
struct ChatLine;

/// What the chat's views share.
namespace chat {

/// The grid of all emoticons. It stays while they are picked, and removes itself on a touch beside it.
std::unique_ptr<Node> newEmoticonPicker(std::function<void(std::string_view key)> onPick);

/// Adds the sender's month-card and super-VIP badges to a row.
void addBadges(Stack& row, const ChatLine& line);
/// Adds a speaker and the length of a voice message to a row.
void addVoiceMark(Stack& row, const ChatLine& line, std::unique_ptr<Node> speaker);

}  // namespace chat
