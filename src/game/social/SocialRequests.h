#pragma once

#include "game/social/SocialEvents.h"
#include "runtime/events/Dispatcher.h"
#include "ui/notices/Tips.h"

/// Raises a request that the player has made, and says so when no feature is there to answer it.
template <EventType E, class Request>
void ask(const Request& request) {
    if (!Dispatcher::hasListener(E)) ui::showNotOpenTip();
    dispatchEvent<E>(request);
}
