#pragma once

#include "features/guild/familyTeamFight/FamilyTeamFightModel.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "proto/family_zhumo.pb.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

/// "帮派诛魔" at the hunt's NPC: what the hunt is, and the start for a team.
class FamilyTeamManagerView : public BasePanel {
public:
    explicit FamilyTeamManagerView(const OpenCloseRequest& request = {});

private:
    void build() override;
    void onCloseClickedHandler() override;
    static void startMission();
};

/// Before the instance: the tier it asks for, the rewards of the role's tier and the checks of each member.
class FamilyTeamEntryView : public BasePanel {
public:
    explicit FamilyTeamEntryView(const OpenCloseRequest& request = {});
    /// The item type ids that the role's tier shows as rewards; none for a grade in no tier.
    static std::vector<int64_t> rewardsForGrade(int64_t grade);

private:
    void build() override;
    void onCloseClickedHandler() override;

    DemonSlayingEntryRecord record_;
};

/// A bare window of the hunt's title, kept for a later use.
class FamilyTeamFightView : public BasePanel {
public:
    explicit FamilyTeamFightView(const OpenCloseRequest& request = {});

private:
    void build() override;
};

/// Inside the hunt's instance: the time left, the boss to kill, and after the result the seconds before leaving.
class FamilyTeamFBInfoView : public FbBaseView {
public:
    FamilyTeamFBInfoView() : FbBaseView({.size = {266, 150}}) {}

    void updateEnter(const moxproto::m_family_zhumo_enter_toc& record);
    void updateResult(const moxproto::m_family_zhumo_challenge_result_toc& record);
    bool isCountingDown() const { return remain_.running(); }
    bool isCountingExit() const { return exit_.running(); }

protected:
    void build() override;

private:
    void showKill(bool killed);

    std::string bossName_;
    bool killed_ = false;
    Deadline remain_;
    Deadline exit_;
};
