#pragma once

#include <optional>
#include <vector>

#include "base/Lifetime.h"
#include "proto/team_boss.pb.h"
#include "ui/windows/BasePanel.h"

class TeamBossInputView;
class UIButton;
template <class Item>
class ListView;
class TableCell;
class TableView;

/// The rooms of one team boss: in state 1 those open to join, with a filter; in state 2 the room that the role is
/// in, with its five places, readiness, kicking, the call for teammates, the start and leaving. The server's room
/// news fill it.
class TeamBossSubView : public BasePanel {
public:
    enum State { ROOMS = 1, INSIDE = 2 };
    using Team = moxproto::p_team_boss_team;
    using Member = moxproto::p_team_boss_role;

    TeamBossSubView(int64_t fbId, int state);

    void updateView(std::optional<int> state, const moxproto::m_team_boss_info_toc& message);
    void updateRole(const moxproto::m_team_boss_info_toc& message);
    void addRole(const moxproto::m_team_boss_info_toc& message);
    void delRole(const moxproto::m_team_boss_info_toc& message);
    /// Joins the listed team of that id, as its row's button does; only while the rooms are shown.
    void requestJoinTeamByTeamId(int64_t teamId);
    /// Joins that room when the next room list shows it.
    void joinOnceListed(int64_t teamId) { joinOnceListed_ = teamId; }
    bool isDataGet() const { return bGetData_; }
    int viewState() const { return viewState_; }

protected:
    void build() override;
    void onExit() override;

private:
    void hear(const moxproto::m_team_boss_info_toc& message);
    int64_t getMyFBId(const google::protobuf::RepeatedPtrField<Team>& teams) const;
    void buildRooms();
    void refreshRooms();
    void onJoinHandler(const Team& team);
    void updateWaitData(const moxproto::m_team_boss_info_toc& message);
    void buildRoom();
    void refreshMembers();
    void fillMember(TableCell& cell, int index);
    void changeBeginBtn(std::optional<bool> ready);
    void sendOp(int opType) const;
    void onInviteHandler();
    const Member* changedMember(const moxproto::m_team_boss_info_toc& message) const;

    int64_t fb_id_;
    int viewState_;
    std::optional<int> lastState_;
    moxproto::m_team_boss_info_toc vo_;
    Team teamData_;
    std::vector<Member> data_;
    bool isLeader_ = false;
    bool isReady_ = false;
    bool isShowAvailable_ = false;
    bool bGetData_ = false;
    int selectIndex_ = 1;
    std::optional<int64_t> joinOnceListed_;
    Node* content_ = nullptr;
    ListView<Team>* rooms_ = nullptr;
    TableView* members_ = nullptr;
    UIButton* main_ = nullptr;
    UIButton* invite_ = nullptr;
    Handle<TeamBossInputView> input_;
};
