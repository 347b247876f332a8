/*
 * Ties the escort's server messages to its windows, its NPC marks and the shared KFEscortModel.
 * Arriving on the escort map asks for the monster info, whose reply is stored in the model, opens
 * the side panel and the count-down, asks for the rank and marks the NPCs. A cart that starts or
 * ends leads back to the same request while the side panel is open, so what is shown is redrawn
 * from the server's answer. Leaving the map gives up a running cart and closes what belongs to the
 * stay.
 */
#include "features/crossServer/escort/KFEscortController.h"

#include "config/InstanceMaps.h"
#include "features/crossServer/CrossHubTabs.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/escort/KFEscortGetView.h"
#include "features/crossServer/escort/KFEscortInfoView.h"
#include "features/crossServer/escort/KFEscortModel.h"
#include "features/crossServer/escort/KFEscortViews.h"
#include "features/crossServer/girlTips/GirlTipsController.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/elements/NpcElement.h"
#include "proto/cross_yabiao.pb.h"
#include "proto/cross_yabiao.send.h"
#include "runtime/state/GameGlobal.h"
#include "ui/windows/AlertView.h"

FEATURE_ENTRY(KFEscortController)

namespace {

constexpr char ESCORT_ATLAS[] = "allPlist/kfEscort.plist";
constexpr const char* ARRIVAL_HINT = "获得势力积分越多，奖励越丰厚哦！为了钻石元宝，勇士们冲吧！";
constexpr Vec2 COUNTDOWN_OFFSET{-15, -75};

KFEscortModel& kfEscortControllerModel() {
    return KFEscortModel::getInstance();
}

bool inEscortMap() {
    return gameGlobal().map.mapId == CROSS_ESCORT_MAP_ID;
}

// An empty effect takes the mark away. An NPC that the scene does not hold is passed over, and
// gets its mark with a later monster info reply.
void markNpc(int64_t npcId, const std::string& effect) {
    if (auto* npc = ElementsManager::getNpcByKey(npcId)) effect.empty() ? npc->removeEff() : npc->addEff(effect);
}

/// The start NPC waits for a cart to be taken, the hand-in NPCs for the cart running.
void changeNpcState() {
    // Both kinds of NPC are set on each call, so the mark of the previous state goes as the new
    // one comes: a running cart clears the start NPC and marks the hand-in NPCs, and the other way
    // round without one. With no camp known the start id is 0 and the hand-in list is empty.
    const bool running = kfEscortControllerModel().getCurrState() == KFEscortModel::START;
    markNpc(kfEscortControllerModel().getStartNpcId(), running ? "" : "task_unaccept");
    for (int64_t npcId : kfEscortControllerModel().getEndNpcId()) markNpc(npcId, running ? "task_complete" : "");
}

}  // namespace

void KFEscortController::init() {
    activity_.opensOn(EventType::OPEN_CLOSE_KFESCORT_VIEW, ESCORT_ATLAS);
    rewards_.opensOn(EventType::OPEN_CLOSE_KFESCORT_REWARD_VIEW, ESCORT_ATLAS);
    ranking_.opensOn(EventType::OPEN_CLOSE_KFESCORT_RANK_VIEW, ESCORT_ATLAS);
    // KFEscortGetView greys the cart that is not chosen, so its pictures are named here along with
    // the atlas.
    carts_.opensOn(EventType::OPEN_CLOSE_KFESCORT_GET_VIEW,
                   {.atlases = {ESCORT_ATLAS}, .shownGrey = KFEscortGetView::picturesShownGrey()});
    finish_.opensOn(EventType::OPEN_CLOSE_KFESCORT_FINISH_VIEW, "allPlist/hallOfFameFinish.plist");
    hud_.define(FbBaseView::rules(CROSS_HUD_TOP));
    countdown_.define(
        {.layer = LayerManager::windowLayer, .screenAnchor = anchor::TOP_RIGHT, .offset = COUNTDOWN_OFFSET});
    CrossHubTabs::addDominatePage(
        "跨服押镖",
        {.create = [](const OpenCloseRequest&) { return std::make_unique<KFEscortPage>(); }, .atlas = ESCORT_ATLAS});

    listen<EventType::OPEN_CLOSE_KFESCORT_INFO_VIEW>(&KFEscortController::openCloseKFEscortInfoView);
    listen<EventType::CHANGED_MAP>(&KFEscortController::changeMapEntryFunc);
    onMessage(&KFEscortController::m_cross_yabiao_monster_info_toc);
    onMessage(&KFEscortController::m_cross_yabiao_info_toc);
    onMessage(&KFEscortController::m_cross_yabiao_end_toc);
    onMessage(&KFEscortController::m_cross_yabiao_rob_notice_toc);
    // The reply's content is not used: the full state is asked for anew, and its reply redraws the
    // panel and the NPC marks.
    onMessage<moxproto::m_cross_yabiao_start_toc>([this] {
        if (hud_.isOpen()) m_cross_yabiao_monster_info_tos();
    });
    // The ranking comes in two steps: this reply's rows are kept in tempRankInfo, and only then
    // are the camp scores asked for, so the rows are in place when the scores arrive.
    onMessage<moxproto::m_cross_yabiao_rank_toc>([](const moxproto::m_cross_yabiao_rank_toc& reply) {
        kfEscortControllerModel().tempRankInfo.assign(reply.list().begin(), reply.list().end());
        send::m_cross_yabiao_rank_score_tos();
    });
    onMessage<moxproto::m_cross_yabiao_rank_score_toc>([](const moxproto::m_cross_yabiao_rank_score_toc& reply) {
        kfEscortControllerModel().setAllRankInfo({reply.list().begin(), reply.list().end()});
    });
    // The counts are passed on as an event and not kept in the model, so a view must be watching
    // before it asks for them.
    onMessage<moxproto::m_cross_yabiao_task_count_toc>([](const moxproto::m_cross_yabiao_task_count_toc& reply) {
        kfEscortControllerModel().taskCountCame.emit({reply.list().begin(), reply.list().end()});
    });
}

void KFEscortController::m_cross_yabiao_info_tos() {
    send::m_cross_yabiao_info_tos();
}

void KFEscortController::m_cross_yabiao_start_tos(int cartType, int64_t startNpcId) {
    send::m_cross_yabiao_start_tos(cartType, startNpcId);
}

void KFEscortController::m_cross_yabiao_end_tos(int operation, int64_t npcId) {
    send::m_cross_yabiao_end_tos(operation, npcId);
}

void KFEscortController::m_cross_yabiao_end_succ(int64_t npcId) {
    m_cross_yabiao_end_tos(HAND_IN, npcId);
}

// Giving up takes place at no NPC, hence the id 0.
void KFEscortController::m_cross_yabiao_end_fail() {
    m_cross_yabiao_end_tos(GIVE_UP, 0);
}

void KFEscortController::m_cross_yabiao_monster_info_tos() {
    send::m_cross_yabiao_monster_info_tos();
}

void KFEscortController::m_cross_yabiao_rank_tos() {
    send::m_cross_yabiao_rank_tos();
}

// The model is filled first, because the side panel and changeNpcState read the cart's state from
// it. The rank is asked for with each of these replies, so it is renewed whenever the cart's state
// is.
void KFEscortController::m_cross_yabiao_monster_info_toc(const moxproto::m_cross_yabiao_monster_info_toc& reply) {
    kfEscortControllerModel().monsterInfo.set(reply);
    if (!hud_.isOpen()) hud_.open();
    m_cross_yabiao_info_tos();
    // A count-down that is shown keeps the end it was started with.
    if (!countdown_.isOpen()) countdown_.open({.data = reply.end_time()});
    changeNpcState();
}

// One reply serves two places: on the escort map it only renews the rank in the side panel, and
// anywhere else it also opens the finish window.
void KFEscortController::m_cross_yabiao_info_toc(const moxproto::m_cross_yabiao_info_toc& reply) {
    kfEscortControllerModel().rankInfo.set(reply.item());
    if (!inEscortMap()) openPanel(EventType::OPEN_CLOSE_KFESCORT_FINISH_VIEW);
}

void KFEscortController::m_cross_yabiao_end_toc(const moxproto::m_cross_yabiao_end_toc& reply) {
    // Leaving the map sends the give-up and closes the panel at once, so the answer to it ends
    // here, without an alert or a new request.
    if (!hud_.isOpen()) return;
    if (reply.op_type() == HAND_IN) {
        // The reward is worked out from the cart still held in monsterInfo. This must come before
        // the request below, whose reply overwrites that cart.
        const EscortReward reward =
            KFEscortModel::getEscortInfoReward(kfEscortControllerModel().monsterInfo->task_type()).first;
        showAlert(reward.gold == 0
                      ? HtmlUtil::format("恭喜你押镖成功。获得奖励积分{}！", reward.scort)
                      : HtmlUtil::format("恭喜你押镖成功。获得奖励积分{}, 钻石{}！", reward.scort, reward.gold),
                  successAlert_);
    }
    m_cross_yabiao_monster_info_tos();
}

void KFEscortController::m_cross_yabiao_rob_notice_toc(const moxproto::m_cross_yabiao_rob_notice_toc& reply) {
    // Any type other than the common cart is named as the advanced one.
    const char* cart = reply.task_type() == KFEscortModel::COMMON_CART ? "普通" : "高级";
    showAlert(HtmlUtil::format("你押送的{}镖车已被【{} {}】击毁，现返回积分{}，钻石{}。", cart, reply.rob_server_name(),
                               reply.rob_role_name(), reply.return_score(), reply.return_gold()),
              robAlert_);
}

// The box has a single button with default settings. Its handle goes into the caller's field, by
// which changeMapEntryFunc can take the box away when the map is left.
void KFEscortController::showAlert(const Markup& text, Handle<Node>& kept) {
    kept = ui::createAlertView({.desc = text, .btns = {{}}, .alertTag = "sureBtn", .needCheckBox = false});
}

void KFEscortController::changeMapEntryFunc() {
    if (inEscortMap()) {
        openPanel<EventType::OPEN_CLOSE_GIRL_TIPS_VIEW>({ARRIVAL_HINT});
        m_cross_yabiao_monster_info_tos();
        inMap_ = true;
        return;
    }
    // Clearing the flag as it is read makes the clean-up run once for a stay; changes between
    // other maps stop here.
    if (!std::exchange(inMap_, false)) return;
    // This call also gives up a cart that is still running. The finish window is not among those
    // closed below, as the info reply opens it outside the escort map.
    openCloseKFEscortInfoView();
    countdown_.close();
    ui::removeSelf(successAlert_);
    ui::removeSelf(robAlert_);
    ranking_.close();
    carts_.close();
}

// Despite its name it only closes: with the panel already closed it does nothing, so a cart is not
// given up twice by calling it again.
void KFEscortController::openCloseKFEscortInfoView() {
    if (!hud_.isOpen()) return;
    if (kfEscortControllerModel().getCurrState() == KFEscortModel::START) m_cross_yabiao_end_fail();
    hud_.close();
}
