#pragma once

#include "game/jump/ConfigEvents.h"

/// Runs a jump code that does nothing but open a panel; false for any other code.
///
/// A tab travels as the request's `index`. Its `data` is the forge's sub-tab, the wear position of a growth line, or
/// the one argument of a panel that has no tabs.
bool openPanelOfJump(const ConfigEventArgs& command);
/// The panel that a jump code opens, if opening it is all that the code does; for decoding its pictures ahead.
std::optional<EventType> panelOfJump(const ConfigEventArgs& command);
