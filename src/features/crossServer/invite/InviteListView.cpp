/*
 * Shows the friends or the guild members who can be invited, one list at a time. Choosing a tab
 * records it, removes the old list and sends a request; the reply comes back as an event, is
 * turned into InviteCandidate rows, filtered and shown. The recorded tab links the two halves: a
 * reply for the other tab is dropped.
 */
#include "features/crossServer/invite/InviteListView.h"

#include "features/crossServer/invite/InviteController.h"
#include "features/guild/FamilyController.h"
#include "features/guild/FamilyEvents.h"
#include "game/role/RoleModel.h"
#include "game/social/SocialController.h"
#include "game/social/SocialEvents.h"
#include "proto/family.pb.h"
#include "proto/friend.pb.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabBar.h"

namespace {

constexpr int64_t LEAST_LEVEL = 120;
/// The chosen list's tab is red, the other green.
constexpr TabStyle LIST_TABS =
    ui::pictureTabs(ui::Direction::Horizontal, {130, 50}, 90, "#common/btn_green1_1.png", "#common/btn_red1_1.png");

std::string className(int64_t category) {
    switch (category) {
        case 1: return "战士";
        case 2: return "仙族";
        case 3: return "巫族";
        default: return "100";
    }
}

// Drops players below the least level, those offline and the player himself. Level 120 stays and
// 119 goes.
std::vector<InviteCandidate> invitable(std::vector<InviteCandidate> players) {
    std::erase_if(players, [](const InviteCandidate& player) {
        return player.level < LEAST_LEVEL || !player.online || player.role_id == myRole().role_id();
    });
    return players;
}

void fillPlayer(TableCell& row, const InviteCandidate& player) {
    row.setText("name", player.role_name.empty() ? "名字" : player.role_name);
    row.setText("level", std::to_string(player.level));
    row.setText("class", className(player.category));
    // The button keeps a copy of the id, so the tap does not depend on the candidate still being
    // there.
    row.place("invite", ui::newYellow3Button(
                            "邀请", [id = player.role_id] { InviteController::m_cross_4v4_team_invite_tos(id); }));
}

}  // namespace

// The tab bar reports numbers from 1, which are cast straight to Tab, so the labels must stay in
// the order of FRIENDS and GUILD.
void InviteListView::build() {
    setTitleTxt("邀请好友");
    // No list is asked for until a tab is chosen; the tab's number is the list's.
    place("tabs", ui::newTabBar({.labels = {"好友", "帮派成员"},
                                 .style = LIST_TABS,
                                 .defaultSelected = std::nullopt,
                                 .onSelect = [this](int tab) { itemClickSelHandler(static_cast<Tab>(tab)); }}));
    // Each list answers its own tab only: a guild refresh that comes while the friends are shown leaves them.
    listen<EventType::M_FRIEND_LIST_TOC>([this](const moxproto::m_friend_list_toc& reply) {
        // While no tab is chosen, chosen_ is empty and compares unequal to both values, so early
        // replies are dropped as well.
        if (chosen_ != FRIENDS) return;
        std::vector<InviteCandidate> friends;
        for (const auto& one : reply.friend_list())
            friends.push_back({one.roleid(), one.rolename(), one.level(), one.category(), one.is_online()});
        show(std::move(friends));
    });
    listen<EventType::M_FAMILY_SELF_TOC>([this](const moxproto::m_family_self_toc& reply) {
        if (chosen_ != GUILD) return;
        std::vector<InviteCandidate> members;
        // Category is not filled here, so the default 1 of InviteCandidate stands and className
        // gives "战士".
        for (const auto& one : reply.family_info().members())
            members.push_back({.role_id = one.role_id(),
                               .role_name = one.role_name(),
                               .level = one.role_level(),
                               .online = one.online()});
        show(std::move(members));
    });
}

void InviteListView::itemClickSelHandler(Tab tab) {
    // A second tap on the shown tab neither clears the list nor sends another request.
    if (tab == chosen_) return;
    // Set before the request goes out, because the reply is checked against it.
    chosen_ = tab;
    // Removed at once, so that the other tab's players are not on show while the reply is awaited.
    if (Node* shown = find<Node>("list")) shown->removeFromParent();
    if (tab == FRIENDS) return SocialController::m_friend_list_tos();
    FamilyController::getInstance().refreshFamily();
}

void InviteListView::show(std::vector<InviteCandidate> players) {
    // The same tab can be answered more than once, for instance by a later guild refresh, so a
    // list may already stand here.
    if (Node* shown = find<Node>("list")) shown->removeFromParent();
    // A tab with nobody to invite says so rather than stay blank.
    place("list",
          ui::newList<InviteCandidate>({.cell = "InviteListView.row", .emptyText = "暂无可邀请的在线玩家"}, fillPlayer))
        .show(invitable(std::move(players)));
}
