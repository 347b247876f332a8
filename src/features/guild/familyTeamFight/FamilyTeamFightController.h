#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

namespace moxproto {
class m_family_zhumo_mission_toc;
class m_family_zhumo_panel_toc;
class m_family_zhumo_enter_toc;
class m_family_zhumo_challenge_result_toc;
class m_family_zhumo_gather_toc;
class m_family_zhumo_leave_toc;
}  // namespace moxproto

class FamilyTeamManagerView;
class FamilyTeamEntryView;
class FamilyTeamInfoView;
class FamilyTeamFBInfoView;

/// The guild demon hunt: the manager panel at its NPC, the entry panel with the team's checks, the mission's side
/// panel on the main screen, the gather and leave alerts, and the information panel inside the instance.
class FamilyTeamFightController : public Controller<FamilyTeamFightController> {
public:
    /// Touching the mission's demon.
    static constexpr int TOUCH_DEMON = 13;

    void init();
    /// Creates, refreshes or removes the mission's side panel from the mission record.
    void updateFamilyTeamInfoView();
    FamilyTeamInfoView* infoView() const;
    FamilyTeamFBInfoView* fbInfoView() const;

private:
    void m_family_zhumo_mission_toc(const moxproto::m_family_zhumo_mission_toc& record);
    void m_family_zhumo_panel_toc(const moxproto::m_family_zhumo_panel_toc& record);
    void m_family_zhumo_enter_toc(const moxproto::m_family_zhumo_enter_toc& record);
    void m_family_zhumo_challenge_result_toc(const moxproto::m_family_zhumo_challenge_result_toc& record);
    void m_family_zhumo_gather_toc(const moxproto::m_family_zhumo_gather_toc& record);
    void m_family_zhumo_leave_toc(const moxproto::m_family_zhumo_leave_toc& record);

    PanelOpener<FamilyTeamManagerView> managerView_;
    PanelOpener<FamilyTeamEntryView> entryView_;
    PanelOpener<FamilyTeamInfoView> infoView_;
    PanelOpener<FamilyTeamFBInfoView> fbInfoView_;
    Handle<Node> gatherAlert_;
};
