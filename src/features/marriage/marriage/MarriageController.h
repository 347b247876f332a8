#pragma once

#include <deque>

#include "features/marriage/marriage/MarriageEvents.h"
#include "runtime/Controller.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/PanelOpener.h"

class MarriageEnterView;
class MarriageFlowerView;
class MarriageNPCView;
class MarriageProposeSuccView;
class MarriageProposeView;
class MarriageReceiveFlowerView;
class MarriageReceiveProposeView;
class MarriageView;

/// The marriage: the record of it, the proposals that come and wait their turn, the wedding asked for and agreed,
/// and the windows of it all. The server decides every step; the client asks and shows.
class MarriageController : public Controller<MarriageController> {
public:
    void init();

    /// The marriage's question box: cancel and confirm, replacing one that is still open.
    void ask(Markup question, std::function<void()> onConfirm, std::function<void()> onCancel = {});
    static void playMarriageFlowerEffect();

private:
    void m_marriage_propose_toc(const moxproto::m_marriage_propose_toc& reply);
    void m_marriage_deal_propose_toc(const moxproto::m_marriage_deal_propose_toc& reply);
    void m_marriage_wedding_req_toc(const moxproto::m_marriage_wedding_req_toc& reply);
    void notifyReceiveProposeView(const ProposalRecord& record);
    void openCloseReceiveProposeView(const OpenCloseRequest& request);
    void notifyReceiveFlowerView(const FlowerNotice& notice);
    void openCloseReceiveFlowerView(const OpenCloseRequest& request);

    PanelOpener<MarriageView> panel_;
    PanelOpener<MarriageFlowerView> flower_;
    PanelOpener<MarriageProposeView> propose_;
    PanelOpener<MarriageProposeSuccView> engaged_;
    PanelOpener<MarriageEnterView> palace_;
    PanelOpener<MarriageNPCView> envoy_;
    PanelOpener<MarriageReceiveProposeView> receivedProposal_;
    PanelOpener<MarriageReceiveFlowerView> receivedFlower_;
    /// The first is the one shown.
    std::deque<ProposalRecord> pendingProposals_;
    std::deque<FlowerNotice> pendingFlowerNotices_;
    /// The proposals of the first batch after the start wait from before; they come without the flower effect.
    bool firstProposalBatch_ = true;
    /// The answer last given to a proposal: only an acceptance leads to the engagement.
    int lastAnswer_ = 0;
    Handle<Node> dialog_;
};
