#pragma once

#include <functional>

#include "runtime/events/EventType.h"

namespace ui {

/// While an opener of the panel of `event` is on screen, `read` is called in spare time, a step of its own once a
/// round of that panel's wants (`PanelsAhead`): it reads what the panel's first page reads of what the client knows
/// now, beside its pictures (the descriptions of the figures that it stands), so that the tap reads none of it. What
/// it reads is kept, so a second call finds it read and costs little.
void readsAhead(EventType event, std::function<void()> read);

}  // namespace ui
