#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

namespace moxproto {
class m_send_npc_end_toc;
class m_send_npc_info_toc;
class m_send_npc_random_toc;
class m_send_npc_type_toc;
}  // namespace moxproto

class NpcEscortPrisonerCompleteView;
class NpcEscortPrisonerInfoView;
class NpcEscortPrisonerView;

/// Runs the prisoner escort, from the choice of a prisoner to the claim at the delivery NPC.
class EscortController : public Controller<EscortController> {
public:
    enum PrisonerRequest { PRISONER_QUERY = 1, PRISONER_REFRESH = 2 };
    enum Ending { END_FREE = 1, END_GIVE_UP = 2, END_FAILED = 3, END_TRIPLE = 5, END_FIVEFOLD = 6 };

    void init();

    /// With an NPC, the answer opens the escort panel; without one, it offers the way to the escort NPC.
    void requestSendNpcType(int64_t npcId = 0);
    static void requestSendNpcRandom(PrisonerRequest type);
    static void requestSendNpcStart();
    static void requestSendNpcEnd(Ending type);

private:
    void initPanels();
    /// What the NPCs at either end of an escort do.
    static void addNpcFunctions();
    void send_npc_typeHandler(const moxproto::m_send_npc_type_toc& reply);
    void send_npc_randomHandler(const moxproto::m_send_npc_random_toc& reply);
    void send_npc_infoHandler(const moxproto::m_send_npc_info_toc& message);
    void send_npc_endHandler(const moxproto::m_send_npc_end_toc& reply);
    void goOnSendNpc(int kind, int runsLeft) const;

    PanelOpener<NpcEscortPrisonerView> panel_;
    PanelOpener<NpcEscortPrisonerInfoView> progressBox_;
    PanelOpener<NpcEscortPrisonerCompleteView> rewardPanel_;
    int64_t askingNpcId_ = 0;
    bool promptSuppressed_ = false;
};
