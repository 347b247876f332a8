#pragma once

#include <optional>
#include <string>

/// What the current map forbids on the main screen.
namespace ScreenMaps {

/// A cross-server map or that of the secret scroll.
bool isAwayFromHomeServer();
/// One of those, or a story instance.
bool isNoRechargeMap();

/// Why the function menu stays shut here.
enum class MenuBan { Story, StoryStage, Escort, CrossServer };
std::optional<MenuBan> menuBan();

/// The name, or what everybody is called on a map that hides who is who.
std::string maskedName(std::string name);
/// Which of the actions on another player are on offer.
enum class PlayerMenu { None, TeamOnly, All };
PlayerMenu playerMenu();

}  // namespace ScreenMaps
