/*
 * Shows the two tabs of the team panel and sends what the player presses there. Each page draws
 * from SocialModel when it is built and again on its signal: `team_member_list` for the own team,
 * `team_list` for the others. Creating a team and applying to one are raised as events through
 * ask(), while leaving and fetching the list go straight to the server. Whether the role is in a
 * team is read from its own team id, not from the member list.
 */
#include "game/social/TeamView.h"

#include <fmt/format.h>

#include "config/fixed/GameConstants.h"
#include "game/role/RoleModel.h"
#include "game/social/SocialEvents.h"
#include "game/social/SocialModel.h"
#include "game/social/SocialRequests.h"
#include "proto/team.send.h"
#include "runtime/state/DataGlobal.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabHost.h"

namespace {

// These follow the order of the pages in TeamView::build(), counted from 1.
constexpr int OWN_TAB = 1, JOIN_TAB = 2;

SocialModel& teamViewModel() {
    return SocialModel::getInstance();
}

void fillMember(TableCell& row, const SocialModel::TeamMember& member) {
    row.setText("rank", member.is_leader ? "队长" : "队员", member.is_leader ? ui::color::yellow : ui::color::white);
    row.setText("name", member.role_name);
    row.setText("level", fmt::format("Lv.{}", member.level));
    row.setText("category", GameConstants::categoryName(member.category));
}

void fillOffer(TableCell& row, const SocialModel::TeamOffer& team) {
    row.setText("leader", team.leader_name);
    row.setText("level", fmt::format("Lv.{}", team.leader_level));
    row.setText("count", fmt::format("人数：{}", team.member_count));
    // The leader's id is copied, so the button does not depend on an offer that the next list
    // replaces.
    row.place("apply", ui::newGreen3Button("申请", [leader = team.leader_id] {
                  ask<EventType::REQUEST_TEAM_APPLY>(TeamApplication{.role_id = leader, .apply_id = dataGlobal().myId});
              }));
    // Nobody applies to the team he is in.
    row.setShown({"apply"}, team.team_id <= 0 || team.team_id != myRole().team_id());
}

/// The role's own team: its members and the way out, or the way to make one.
class OwnTeamPage : public BaseLayer {
public:
    OwnTeamPage() : BaseLayer({.layout = "TeamView.own"}) {}

protected:
    void build() override {
        auto& members =
            place("members", ui::newList<SocialModel::TeamMember>({.cell = "TeamView.member", .gap = 4}, fillMember));
        // The list is held by reference, so it must stay placed for as long as the page watches
        // the signal.
        watch(teamViewModel().team_member_list, [this, &members] { refresh(members); });
        refresh(members);
    }

private:
    void refresh(ListView<SocialModel::TeamMember>& members) {
        const bool inTeam = myRole().team_id() > 0;
        members.show(teamViewModel().getTeamMemberList());
        setShown({"noTeam"}, !inTeam);
        // Both buttons use the place "action": a role either leaves its team or makes one.
        if (inTeam) {
            place("action", ui::newRed1Button("退出队伍", [] { send::m_team_leave_tos(); }));
        } else {
            place("action", ui::newGreen1Button("创建队伍", [] {
                      ask<EventType::REQUEST_TEAM_CREATE>(TeamCreation{.role_id = dataGlobal().myId});
                  }));
        }
    }
};

/// The teams of others, asked for again on "刷新".
class JoinTeamPage : public BaseLayer {
public:
    JoinTeamPage() : BaseLayer({.layout = "TeamView.join"}) {}

protected:
    void build() override {
        auto& teams =
            place("teams", ui::newList<SocialModel::TeamOffer>(
                               {.cell = "TeamView.offer", .gap = 4, .emptyText = "附近没有可加入的队伍"}, fillOffer));
        watch(teamViewModel().team_list, [&teams] { teams.show(teamViewModel().getTeamOffers()); });
        // The teams listed earlier show at once, while the request at the end fetches newer ones.
        // Its answer arrives through the watch above.
        teams.show(teamViewModel().getTeamOffers());
        // The cooling time limits how often a press can ask the server again.
        place("refresh", ui::newYellow1Button("刷新", [] { send::m_team_list_tos(); })).setCoolingTime(1);
        send::m_team_list_tos();
    }
};

}  // namespace

void TeamView::build() {
    setTitleTxt("队伍");
    // An index other than JOIN_INDEX opens the role's own team.
    const int tab = request_.index == JOIN_INDEX ? JOIN_TAB : OWN_TAB;
    ui::placeTabs(*this,
                  {{.label = "我的队伍", .page = ui::pageOf<OwnTeamPage>()},
                   {.label = "加入队伍", .page = ui::pageOf<JoinTeamPage>()}},
                  {.index = tab});
}
