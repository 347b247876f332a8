#pragma once

#include "runtime/Controller.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/PanelOpener.h"

namespace moxproto {
class m_round_mission_do_toc;
class m_round_mission_info_toc;
class m_round_mission_update_toc;
}  // namespace moxproto

class AlertView;
class MissionTrialView;

/// What the dialog that completes rings at one stroke is opened with; the request's `type` is 2 for the trial.
struct DirectCompletionOptions {
    int64_t maxNum = 0;
    int64_t taskId = 0;
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_TREASURE_HUNTER_COMPLETE_VIEW, DirectCompletionOptions);

/// The trial's messages. It takes the role to a ring's monster, and back to the trial NPC when the ring is done.
class TrialController : public Controller<TrialController> {
public:
    enum Operation { OP_ACCEPT = 1, OP_CLAIM = 2 };

    void init();

private:
    void m_round_mission_info_toc(const moxproto::m_round_mission_info_toc& message);
    void m_round_mission_update_toc(const moxproto::m_round_mission_update_toc& message);
    void m_round_mission_do_toc(const moxproto::m_round_mission_do_toc& reply);

    void offerReturn();
    void endOffer();

    PanelOpener<MissionTrialView> panel_;
    Handle<AlertView> returnBox_;
    Deadline returnCount_;
};
