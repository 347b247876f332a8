#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Geometry.h"
#include "ui/text/HtmlUtil.h"

// The two banners near the top of the screen. Each shows rich texts one after another, and only queues them until it is
// switched on, which happens on entering the world.

/// The strip through which messages scroll from right to left. Silent on a review server.
namespace BroadcastMessage {

void notifyOn();
/// `movetime` is the time that the message takes to cross; `callback` runs as it starts.
void addMsg(Markup markup, std::optional<float> movetime = {}, std::function<void()> callback = {});
/// The row, in world space, where it would stand; the screen keeps it for the strip while it shows.
Rect rowWish();
/// Whether it shows a message or waits for the next of its queue; its row is wanted meanwhile.
bool shows();

}  // namespace BroadcastMessage

/// The box into which each message slides up, stays a moment and slides on.
namespace BroadcastMessageVer {

void notifyOn();
void addMsg(Markup markup);
/// The row, in world space, where it would stand; the screen keeps it for the box while it shows.
Rect rowWish();
/// Whether it shows a message or waits for the next of its queue; its row is wanted meanwhile.
bool shows();

}  // namespace BroadcastMessageVer
