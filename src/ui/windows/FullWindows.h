#pragma once

namespace ui {

/// Closes the full-window panels of the stack, from the top down as the back key would, but those that follow the role
/// (`staysOverMapChange`: the map, the chat with its line being typed), and leaves the dialogs: for what comes to the
/// front by itself and must be seen, such as an NPC's talk at the end of a walk that the player did not wait for.
void closeFullWindows();

}  // namespace ui
