/*
 * Builds the list of actions on another player and hands those that pass the filters to the player
 * menu. Each entry pairs a label and a callback with the conditions for offering it.
 * showTargetMenu first asks what the current map allows, then filters by team relevance and by the
 * entry's own check. Most callbacks only raise an event, open a panel or call a hook, and the
 * blacklist entries ask for confirmation first.
 */
#include "features/mainScreen/target/TargetMenu.h"

#include "features/inventory/deal/DealEvents.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/ScreenMaps.h"
#include "game/role/RoleModel.h"
#include "game/social/SocialModel.h"
#include "game/social/SocialRequests.h"
#include "game/widgets/PlayerMenu.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int FAMILY_INVITE_LEVEL = 100;

// The event to raise is a template argument, so one function serves both adding and removing. The
// role is taken by value because the callback runs only once the player confirms, when the menu's
// reference may be gone.
template <EventType E>
void confirmThenAsk(const Markup& question, OtherRole role) {
    role.openSure = true;
    ui::confirm(HtmlUtil::fill(question, {role.role_name}), [role] { ask<E>(role); });
}

void talkPrivately(const OtherRole& role) {
    closePanel(EventType::OPEN_CLOSE_FAMILY_VIEW);
    PlayerActions::talk().run(role);
}

// A role that is not on the list gets a tip and no question, so no pointless request is sent.
void removeFromBlacklist(const OtherRole& role) {
    if (!SocialModel::getInstance().isOnBlacklist(role.role_id))
        return ui::showTip(HtmlUtil::fill("%s不在您的黑名单列表中", {role.role_name}));
    confirmThenAsk<EventType::REQUEST_DELETE_FRIEND>("你真的要把%s从我的黑名单列表中移出？", role);
}

// Being in a family, the level and the master check must all hold; the hook is asked last, only
// when the first two do.
bool mayInviteToFamily() {
    return myRole().family_id() > 0 && myRole().level() >= FAMILY_INVITE_LEVEL && callHook(mainUIHooks().isMasterOfFml);
}

// An entry without isOffered has no condition of its own. aboutTeams matters only on maps that
// limit the menu to team actions.
struct Entry {
    PlayerAction action;
    bool aboutTeams = false;
    bool (*isOffered)() = nullptr;
};

using Role = const OtherRole&;
// The order here is the order in the menu. The list is made anew for each call, which lets
// showTargetMenu move the actions out of it.
std::vector<Entry> entries() {
    return {
        {PlayerActions::flowers()},
        {{"分享魂器", [](Role role) { openPanel<EventType::OPEN_CLOSE_HORCRUX_SHARE_VIEW>(role); }}},
        {PlayerActions::look("观察")},
        {{"私聊", talkPrivately}},
        {{"复制人名", [](Role role) { openPanel<EventType::OPEN_CLOSE_CHAT_VIEW>({.copy_name = role.role_name}); }}},
        {PlayerActions::befriend()},
        {.action = {"邀请组队",
                    [](Role role) {
                        ask<EventType::REQUEST_TEAM_INVITE>(TeamInvitation{role.role_id, myRole().team_id()});
                    }},
         .aboutTeams = true},
        {.action = {"申请入队",
                    [](Role role) {
                        // An application names both roles, the one asked and the one applying,
                        // whereas the invitation above carries the player's own team id.
                        ask<EventType::REQUEST_TEAM_APPLY>(
                            TeamApplication{.role_id = role.role_id, .apply_id = myRole().role_id()});
                    }},
         .aboutTeams = true},
        {{"添加黑名单",
          [](Role role) { confirmThenAsk<EventType::REQUEST_ADD_BLACK>("你是否确定要将%s加入黑名单?", role); }}},
        {{"删除黑名单", removeFromBlacklist}},
        {.action = {"邀请加入帮派", [](Role role) { callHook(mainUIHooks().m_family_invite_tos, role.role_name); }},
         .isOffered = mayInviteToFamily},
        {{"交易", [](Role role) { dispatchEvent<EventType::EXCHANGE_REQUEST_TOS>({role.role_id}); }}},
    };
}

}  // namespace

void showTargetMenu(const OtherRole& role, Vec2 topLeft) {
    const auto allowed = ScreenMaps::playerMenu();
    if (allowed == ScreenMaps::PlayerMenu::None) return;

    std::vector<PlayerAction> actions;
    for (Entry& entry : entries()) {
        // The map's limit comes before the entry's own check, so on a team-only map the family
        // hook is not called.
        if (allowed == ScreenMaps::PlayerMenu::TeamOnly && !entry.aboutTeams) continue;
        if (entry.isOffered && !entry.isOffered()) continue;
        actions.push_back(std::move(entry.action));
    }
    ui::showPlayerMenu(topLeft, role, std::move(actions));
}
