/*
 * Connects the marriage messages of the server with the windows that show them. Most windows open
 * and close directly on their panel event, but the two popups for received proposals and flowers
 * pass through queues, so that one is shown at a time and its closing brings up the next. The
 * answer given in the proposal popup is remembered until the server's reply, which decides whether
 * the engagement window opens. Wedding requests are answered in a question box of which only one
 * exists at a time.
 */
#include "features/marriage/marriage/MarriageController.h"

#include "features/mainScreen/chat/ChatEvents.h"
#include "features/marriage/marriage/MarriageFlowerViews.h"
#include "features/marriage/marriage/MarriageModel.h"
#include "features/marriage/marriage/MarriageNpcViews.h"
#include "features/marriage/marriage/MarriageView.h"
#include "features/marriage/marriage/ProposalViews.h"
#include "game/scene/Travel.h"
#include "proto/marriage.send.h"
#include "runtime/Helper.h"
#include "runtime/WorldEntry.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/GameGlobal.h"
#include "tables/showOff.h"
#include "ui/windows/AlertView.h"

FEATURE_ENTRY(MarriageController)

namespace {

constexpr const char* MARRIAGE_CONTROLLER_ATLAS = "allPlist/marriage.plist";

MarriageModel& marriageControllerModel() {
    return MarriageModel::getInstance();
}

bool isOpen(const OpenCloseRequest&) {
    return MarriageModel::getOpenSysConditions().isOpenOrTip();
}

void m_marriage_info_toc(const moxproto::m_marriage_info_toc& reply) {
    marriageControllerModel().setMarriageInfo(reply);
}

// The player is led to a different NPC depending on the map: already on the wedding map, to the
// envoy inside; anywhere else, to the palace NPC first.
void m_marriage_gather_toc(const moxproto::m_marriage_gather_toc&) {
    const bool inPalace = gameGlobal().map.mapId == WEDDING_MAP_ID;
    const int64_t npc = inPalace ? MarriageModel::WEDDING_ENVOY_NPC_ID : MarriageModel::WEDDING_PALACE_NPC_ID;
    // The partner's name is escaped because it is joined into markup text; characters such as "<"
    // in it would otherwise be read as tags.
    Helper::findNpc(npc, true,
                    {.text = HtmlUtil::escape(marriageControllerModel().getLoverName()) + "正在请求完婚，是否前往？",
                     .callback = [] { closePanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW); }});
}

}  // namespace

void MarriageController::init() {
    const PanelRules plain{.atlases = {MARRIAGE_CONTROLLER_ATLAS}};
    // The gate runs the open conditions before the window opens. Only the main panel and the envoy
    // window carry it.
    const PanelRules gated{.atlases = {MARRIAGE_CONTROLLER_ATLAS}, .gate = isOpen};
    panel_.opensOn(EventType::OPEN_CLOSE_MARRIAGE_VIEW, gated);
    envoy_.opensOn(EventType::OPEN_CLOSE_MARRIAGE_NPC_VIEW, gated);
    flower_.opensOn(EventType::OPEN_CLOSE_MARRIAGE_FLOWER_VIEW, plain);
    propose_.opensOn(EventType::OPEN_CLOSE_MARRIAGE_PROPOSE_VIEW, plain);
    engaged_.opensOn(EventType::OPEN_CLOSE_MARRIAGE_PROPOSE_SUCC_VIEW, plain);
    palace_.opensOn(EventType::OPEN_CLOSE_MARRIAGE_ENTER_VIEW);
    // Off the panel stack: it has no close button and goes only by an answer, not with the panels that another
    // feature clears away. It waits in front of them all, those open when it comes and those opened after.
    receivedProposal_.define({.atlases = {MARRIAGE_CONTROLLER_ATLAS},
                              .layer = LayerManager::windowLayer,
                              .zOrder = PanelManager::ABOVE_PANELS_Z});
    // Like the proposal popup, this one is defined without an event of its own. Its open and close
    // events go to the handlers below, which keep the queue in step with the window; binding the
    // event directly would bypass the queue.
    receivedFlower_.define(plain);
    listen<EventType::NOTIFY_RECEIVE_MARRIAGE_PROPOSE_VIEW>(&MarriageController::notifyReceiveProposeView);
    listen<EventType::OPEN_CLOSE_RECEIVE_MARRIAGE_PROPOSE_VIEW>(&MarriageController::openCloseReceiveProposeView);
    listen<EventType::NOTIFY_RECEIVE_MARRIAGE_FLOWER_VIEW>(&MarriageController::notifyReceiveFlowerView);
    listen<EventType::OPEN_CLOSE_RECEIVE_MARRIAGE_FLOWER_VIEW>(&MarriageController::openCloseReceiveFlowerView);
    WorldEntry::ask(*this, {.name = "m_marriage_info_tos", .send = send::m_marriage_info_tos, .delay = 1});

    onMessage(m_marriage_info_toc);
    // Refusals are delivered to this handler too, which passes them to the error handler itself.
    onMessage(&MarriageController::m_marriage_propose_toc, Refusal::Handled);
    onMessage(&MarriageController::m_marriage_deal_propose_toc);
    onMessage(&MarriageController::m_marriage_wedding_req_toc);
    onMessage<moxproto::m_marriage_divorce_toc>([] { closePanel(EventType::OPEN_CLOSE_MARRIAGE_NPC_VIEW); });
    onMessage<moxproto::m_marriage_effects_toc>([] { playMarriageFlowerEffect(); });
    onMessage(m_marriage_gather_toc);
    onMessage<moxproto::m_marriage_flower_toc>(
        [](const FlowerNotice& notice) { dispatchEvent<EventType::NOTIFY_RECEIVE_MARRIAGE_FLOWER_VIEW>(notice); });
}

void MarriageController::ask(Markup question, std::function<void()> onConfirm, std::function<void()> onCancel) {
    // The earlier box goes first, so a repeated wedding request does not stack a second one. Mind
    // the order: the parameters are confirm, then cancel, while the buttons are listed cancel,
    // then confirm.
    ui::removeSelf(dialog_);
    auto& dialog = ui::createAlertView(
        {.desc = std::move(question), .btns = {{"取 消", std::move(onCancel)}, {"确 定", std::move(onConfirm)}}});
    dialog_ = Handle<Node>(dialog);
}

void MarriageController::playMarriageFlowerEffect() {
    const auto row = gameconfig::showOff().find(MarriageModel::MARRIAGE_FLOWER_EFFECT_ROW);
    // When the table has no such row, the effect is opened with a time of 0.
    openPanel<EventType::OPEN_CLOSE_FLOWER_EFFECT_VIEW>(
        {._type = MarriageModel::MARRIAGE_FLOWER_EFFECT_ROW, .time = row ? row->showTime() : 0});
}

// Serves two cases: the confirmation that the player's own proposal was sent, which only shows a
// tip, and a list of proposals received. Each received one goes out as an event and joins the
// queue. If the first reply lists three, three are queued without effect; a low-key proposal in a
// later reply also plays the flowers.
void MarriageController::m_marriage_propose_toc(const moxproto::m_marriage_propose_toc& reply) {
    const bool firstBatch = firstProposalBatch_;
    // Cleared before any return, so the very first reply ends the first batch whatever it holds.
    firstProposalBatch_ = false;
    if (!Helper::errorHandler(reply)) return;
    if (!reply.is_show()) return ui::showTip("求婚已发送");
    for (const ProposalRecord& record : reply.info()) {
        if (!firstBatch && record.op() == PROPOSE_KIND_LOW_KEY) playMarriageFlowerEffect();
        dispatchEvent<EventType::NOTIFY_RECEIVE_MARRIAGE_PROPOSE_VIEW>(record);
    }
}

void MarriageController::m_marriage_deal_propose_toc(const moxproto::m_marriage_deal_propose_toc&) {
    // The reply is not read here, so the outcome rests on the answer stored when the popup closed.
    // After a refusal nothing opens.
    if (lastAnswer_ != PROPOSAL_ANSWER_ACCEPT) return;
    envoy_.close();
    panel_.close();
    engaged_.open();
}

void MarriageController::m_marriage_wedding_req_toc(const moxproto::m_marriage_wedding_req_toc& reply) {
    // Closed for every kind of reply, before the question box or the marriage panel comes up.
    envoy_.close();
    switch (reply.op()) {
        case WEDDING_OP_ASK:
            // The partner asks for the wedding; either button sends an answer back. The two other
            // cases report how a request ended.
            ask(
                "确定与对方完婚？", [] { send::m_marriage_wedding_req_tos(WEDDING_OP_AGREE); },
                [] { send::m_marriage_wedding_req_tos(WEDDING_OP_REFUSE); });
            break;
        case WEDDING_OP_AGREE:
            ui::showTip("完婚成功");
            openPanel(EventType::OPEN_CLOSE_MARRIAGE_VIEW);
            break;
        case WEDDING_OP_REFUSE: ui::showTip("对方拒绝你的完婚请求"); break;
        default: break;
    }
}

void MarriageController::notifyReceiveProposeView(const ProposalRecord& record) {
    // Queued before the open request, so the front of the queue is the proposal on screen. While
    // the popup is open, later requests to open it are ignored and their records simply wait.
    pendingProposals_.push_back(record);
    openPanel<EventType::OPEN_CLOSE_RECEIVE_MARRIAGE_PROPOSE_VIEW>({.record = record});
}

void MarriageController::openCloseReceiveProposeView(const OpenCloseRequest& request) {
    if (request.opens()) {
        if (!receivedProposal_.isOpen()) receivedProposal_.open(request);
        return;
    }
    // Without this check, a close request arriving with no popup open would drop a proposal that
    // was never answered.
    if (!receivedProposal_.isOpen()) return;
    // The window must be closed before the next is requested, because an open request is ignored
    // while it is still open.
    receivedProposal_.close();
    if (!pendingProposals_.empty()) pendingProposals_.pop_front();
    const auto answer = optionsOf<EventType::OPEN_CLOSE_RECEIVE_MARRIAGE_PROPOSE_VIEW>(request);
    // With A, B and C queued, refusing A removes it and shows B; accepting B removes it, clears C
    // and opens nothing more.
    lastAnswer_ = answer.isClear ? PROPOSAL_ANSWER_ACCEPT : PROPOSAL_ANSWER_REFUSE;
    if (answer.isClear) pendingProposals_.clear();
    if (!pendingProposals_.empty())
        openPanel<EventType::OPEN_CLOSE_RECEIVE_MARRIAGE_PROPOSE_VIEW>({.record = pendingProposals_.front()});
}

void MarriageController::notifyReceiveFlowerView(const FlowerNotice& notice) {
    pendingFlowerNotices_.push_back(notice);
    openPanel<EventType::OPEN_CLOSE_RECEIVE_MARRIAGE_FLOWER_VIEW>(notice);
}

// Works like the proposal queue, but with no answer to keep: each close drops the notice shown and
// opens the next until none is left.
void MarriageController::openCloseReceiveFlowerView(const OpenCloseRequest& request) {
    if (request.opens()) {
        if (!receivedFlower_.isOpen()) receivedFlower_.open(request);
        return;
    }
    if (!receivedFlower_.isOpen()) return;
    receivedFlower_.close();
    if (!pendingFlowerNotices_.empty()) pendingFlowerNotices_.pop_front();
    if (!pendingFlowerNotices_.empty())
        openPanel<EventType::OPEN_CLOSE_RECEIVE_MARRIAGE_FLOWER_VIEW>(pendingFlowerNotices_.front());
}
