#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/text/HtmlUtil.h"

// The two banners near the top of the screen. Each shows rich texts one after another, and only queues them until it is
// switched on, which happens on entering the world.

/// The strip through which messages scroll from right to left. Silent on a review server.
namespace BroadcastMessage {

void notifyOn();
/// `movetime` is the time that the message takes to cross; `callback` runs as it starts.
void addMsg(Markup markup, std::optional<float> movetime = {}, std::function<void()> callback = {});

}  // namespace BroadcastMessage

/// The box into which each message slides up, stays a moment and slides on.
namespace BroadcastMessageVer {

void notifyOn();
void addMsg(Markup markup);

}  // namespace BroadcastMessageVer
