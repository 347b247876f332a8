#pragma once

#include <string_view>

#include "game/jump/ConfigEvents.h"
#include "ui/windows/PanelsAhead.h"

/// Runs a jump code that does nothing but open a panel; false for any other code.
///
/// A tab travels as the request's `index`. Its `data` is the forge's sub-tab, the wear position of a growth line, or
/// the one argument of a panel that has no tabs.
bool openPanelOfJump(const ConfigEventArgs& command);
/// The panel and page that a jump code opens, if opening it is all that the code does: what its tap opens and the room
/// ahead decodes.
std::optional<PanelOpening> openingOfJump(const ConfigEventArgs& command);

/// While `button` is on screen, a tap on it runs the jump: a quest's go button, a notice's link. The panel that the
/// jump opens is decoded ahead (`PanelsAhead::mayOpen`); nothing for a jump that does more than open a panel.
void offersJump(Node& button, const ConfigEventArgs& command);
/// The same for the target of a link, "open|" and a jump command, with or without a leading "event:".
void offersLink(Node& button, std::string_view href);
