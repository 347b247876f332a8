#pragma once

#include <functional>

/// Tells what the player has asked for from what the client does by itself: only the first is worth a refusal.
namespace PlayerIntent {

/// True during a touch, and inside what was carried from one.
bool isActing();

/// For an action that a touch puts off, such as what follows a walk: it will still count as the player's.
std::function<void()> carry(std::function<void()> action);

}  // namespace PlayerIntent
