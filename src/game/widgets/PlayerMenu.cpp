/*
 * Makes the entries of a player's menu and shows them. An action pairs a caption with a function
 * that checks the role for what it needs before it opens a panel or sends a request. The menu
 * itself gets just the captions, and its listener leads a chosen entry back to the action at the
 * same place in the list.
 */
#include "game/widgets/PlayerMenu.h"

#include "game/social/SocialRequests.h"
#include "ui/windows/DropDownMenu.h"

namespace PlayerActions {

namespace {

// Puts the name check around `run`. A plain function pointer is enough as long as the lambdas
// passed in capture nothing.
PlayerAction byName(std::string caption, void (*run)(const OtherRole&)) {
    return {std::move(caption), [run](const OtherRole& role) {
                if (!role.role_name.empty()) run(role);
            }};
}

}  // namespace

PlayerAction talk(std::string caption) {
    return byName(std::move(caption), [](const OtherRole& role) {
        openPanel<EventType::OPEN_CLOSE_CHAT_VIEW>({.role_id = role.role_id, .role_name = role.role_name},
                                                   {.index = CHAT_TAB_PRIVATE});
    });
}

PlayerAction look(std::string caption) {
    return {std::move(caption), [](const OtherRole& role) {
                // Goes by the id, where 0 means none, so a role without a name can still be looked
                // up.
                if (role.role_id != 0) ask<EventType::REQUEST_LOOKUP_PLAYER>(role);
            }};
}

PlayerAction befriend(std::string caption) {
    return byName(std::move(caption), ask<EventType::REQUEST_ADD_FRIEND, OtherRole>);
}

PlayerAction mail(std::string caption) {
    return byName(std::move(caption), [](const OtherRole& role) {
        openPanel<EventType::OPEN_CLOSE_MAIL_VIEW>({.defaultchannel = MAIL_CHANNEL_WRITE, .name = role.role_name});
    });
}

PlayerAction flowers(std::string caption) {
    return byName(std::move(caption),
                  [](const OtherRole& role) { openPanel<EventType::OPEN_FLOWER_ACTIVITY_VIEW>(role); });
}

}  // namespace PlayerActions

DropDownMenu* ui::showPlayerMenu(Vec2 topLeft, const OtherRole& role, std::vector<PlayerAction> actions) {
    if (actions.empty()) return nullptr;
    DropDownMenuOptions menu;
    // The captions are copied out first, because the next statement moves the actions into the
    // listener.
    for (const PlayerAction& action : actions) menu.names.push_back(action.caption);
    menu.listener = [role, actions = std::move(actions)](int64_t entry) {
        // Entries count from 1, so entry 1 runs the first action; a number outside the list makes
        // `at` throw.
        actions.at(static_cast<size_t>(entry - 1)).run(role);
    };
    return &ui::showDropDownMenu(topLeft, std::move(menu));
}
