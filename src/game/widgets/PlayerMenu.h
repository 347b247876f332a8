#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "game/social/SocialEvents.h"

class DropDownMenu;

/// One thing to do with another player, as a menu offers it.
struct PlayerAction {
    std::string caption;
    std::function<void(const OtherRole& role)> run;
};

/// What most menus on a player's name offer. Each does nothing for a role that lacks what it needs: a look-up the
/// role's id, the others its name.
namespace PlayerActions {
PlayerAction talk(std::string caption = "私聊");
PlayerAction look(std::string caption = "查看");
PlayerAction befriend(std::string caption = "加为好友");
PlayerAction mail(std::string caption = "发送邮件");
PlayerAction flowers(std::string caption = "送花");
}  // namespace PlayerActions

namespace ui {
/// The menu of actions on a player whose name was touched, its top left corner at a point of the screen; none when
/// there is no action.
DropDownMenu* showPlayerMenu(Vec2 topLeft, const OtherRole& role, std::vector<PlayerAction> actions);
}  // namespace ui
