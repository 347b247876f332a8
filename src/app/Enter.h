#pragma once

#include <optional>
#include <string>

/// The way from the end of the update screen to the login screen.
namespace Enter {

/// Boots the core, settles which resource packages are on the device, and opens the login or, on a phone without the
/// first package, the first-load screen. `versionBefore` is the client's version before this run's update, if known.
void enterGame(const std::optional<std::string>& versionBefore = {});

/// Opens the login.
void enterGame2();

}  // namespace Enter
