#pragma once

#include "features/quests/mission/MissionVO.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

namespace moxproto {
class m_mission_do_toc;
class m_mission_list_toc;
class m_mission_listener_toc;
class m_mission_star_toc;
class m_mission_update_toc;
}  // namespace moxproto
class MissionAcceptView;
class MissionAutoEnterFbView;
class MissionView;
struct RoleFieldChange;

/// The quest messages, the quest dialogs, and what quests do when the role changes maps.
class MissionController : public Controller<MissionController> {
public:
    void init();

    static void requestMissionList();
    /// Accepts the quest or hands it in. The caller answers for its status; a refusal is silent.
    static void sendMissionDo(int64_t missionId, int option = MissionConstant::MISSION_OPTION_NORMAL);
    /// Hands a bounty in. No guidance follows one, so automatic questing is taken up again a little later.
    void handInBounty(int64_t missionId, int option = MissionConstant::MISSION_OPTION_NORMAL);

    /// Called once after the next change of quests, with the bounty NPC.
    void setTaskCompleteAutoCallBack(std::function<void(int64_t npcId)> callback) {
        taskCompleteAutoCallBack_ = std::move(callback);
    }

private:
    void initPanels();
    void mission_listHandler(const moxproto::m_mission_list_toc& reply);
    void m_mission_update_toc(const moxproto::m_mission_update_toc& message);
    void taskCompleteAuto(const moxproto::m_mission_update_toc& message);
    void mission_listenerHandler(const moxproto::m_mission_listener_toc& message);
    void m_mission_do_toc(const moxproto::m_mission_do_toc& reply);
    void mission_starHandler(const moxproto::m_mission_star_toc& reply);

    void mapChangeHandler();
    void watchWarGodInstance();
    void levelChangeHandler(const RoleFieldChange& change);

    PanelOpener<MissionView> dialog_;
    PanelOpener<MissionAcceptView> acceptPanel_;
    PanelOpener<MissionAutoEnterFbView> enterPrompt_;
    std::function<void(int64_t)> taskCompleteAutoCallBack_;
    Timer warGodTimer_;
    bool instanceCleared_ = false;
};
