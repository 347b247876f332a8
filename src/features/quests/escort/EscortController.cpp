/*
 * Connects the escort's server messages, NPC functions and panels. Requests go out from here, and
 * the handlers write the replies into EscortModel, which the views read and watch. An info message
 * opens the progress box; an end message clears the escort and asks for the type again, and that
 * answer leads to a claim, the prisoner panel or a prompt to go on. init() has to run first, since
 * it registers the handlers and defines the panels.
 */
#include "features/quests/escort/EscortController.h"

#include <fmt/format.h>

#include "config/WorldConstants.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/quests/escort/EscortEvents.h"
#include "features/quests/escort/EscortModel.h"
#include "features/quests/escort/EscortViews.h"
#include "features/quests/mission/MissionModel.h"
#include "features/quests/npcTalk/NpcTalkModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/Travel.h"
#include "game/util/Names.h"
#include "proto/send_npc.pb.h"
#include "proto/send_npc.send.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "tables/systemOpenLevel.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/AlertView.h"

FEATURE_ENTRY(EscortController)

namespace {

// A row of the systemOpenLevel table, not a level itself.
constexpr int64_t OPEN_LEVEL_ROW_ESCORT = 8;
/// The main quest that asks for one escort, after which the role is not urged to do more.
constexpr int64_t ESCORT_MISSION_ID = 10000169;
constexpr int STATUS_AWAITS_CLAIM = 2;
constexpr int KIND_DAILY = 1, KIND_PUBLIC = 2;
/// A prisoner reply of this type does not know the free refreshes.
constexpr int PRISONER_GRADE_ONLY = 4;
/// Puts the progress box's lower edge 123 below the middle of the screen, where the quest tracker was.
constexpr Vec2 PROGRESS_BOX_OFFSET{0, 22};

// The gate of the prisoner panel. With a required level of 100, a role of level 99 gets the notice
// and is refused, while level 100 passes.
bool checkOpenLevel(const OpenCloseRequest&) {
    const int64_t level = gameconfig::systemOpenLevel().at(OPEN_LEVEL_ROW_ESCORT).openLevel();
    if (myRole().level() < level) NotifyOnScreen::add(HtmlUtil::format("人物等级达到{}才开放", level));
    return myRole().level() >= level;
}

void offerFinishedReward() {
    openPanel<EventType::OPEN_CLOSE_ESCORT_COMPLETE_VIEW>({.isSwep = true});
}

// Only sends the role on its way to the delivery NPC. The escort's state and the progress box come
// with the info message, in send_npc_infoHandler().
void send_npc_startHandler() {
    closePanel(EventType::OPEN_CLOSE_ESCORT_PRISONER_VIEW);
    GameUtil::findNpcAndOpen(EscortModel::DELIVERY_NPC_ID);
}

void send_npc_gold_finishHandler() {
    closePanel(EventType::OPEN_CLOSE_ESCORT_PRISONER_VIEW);
    offerFinishedReward();
}

void layOutMainScreen() {
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({.state = MAINUI_STATE_NORMAL});
}

}  // namespace

void EscortController::init() {
    onMessage(&EscortController::send_npc_typeHandler);
    onMessage(&EscortController::send_npc_randomHandler);
    onMessage(&EscortController::send_npc_infoHandler);
    onMessage(&EscortController::send_npc_endHandler);
    onMessage<moxproto::m_send_npc_start_toc>(send_npc_startHandler);
    onMessage<moxproto::m_send_npc_gold_finish_toc>(send_npc_gold_finishHandler);

    // Reads the model at each call, so the main UI needs no notice when an escort starts or ends.
    mainUIHooks().isEscorting = [] { return escortModel().isEscorting(); };
    initPanels();
    addNpcFunctions();
}

void EscortController::addNpcFunctions() {
    auto& functions = NpcTalkModel::getInstance();
    functions.add("168",
                  {"NPC护送结束", [](const NpcFunctionArgs& args) { getInstance().requestSendNpcType(args.npcId); }});
    functions.add("169",
                  {"NPC护送结束", [](const NpcFunctionArgs&) { openPanel(EventType::OPEN_CLOSE_ESCORT_COMPLETE_VIEW); },
                   [](const NpcFunctionArgs&) { return escortModel().send_npc_type > 0; }});
}

void EscortController::initPanels() {
    panel_.opensOn(EventType::OPEN_CLOSE_ESCORT_PRISONER_VIEW,
                   {.atlases = {"allPlist/escortPrisoner.plist"}, .gate = checkOpenLevel});
    // The view settles its grade in its constructor, from the request's options. A second opening
    // with other options therefore needs a new view, or it would go on showing the old grade.
    rewardPanel_.opensOn(EventType::OPEN_CLOSE_ESCORT_COMPLETE_VIEW, {.whenOpen = WhenOpen::Rebuild});
    progressBox_.define({.atlases = {"allPlist/escortInfo.plist"},
                         .layer = LayerManager::uiLayer,
                         .screenAnchor = anchor::LEFT,
                         .offset = PROGRESS_BOX_OFFSET});
}

void EscortController::requestSendNpcType(int64_t npcId) {
    // Any type other than 0 counts as a running escort and stops the question before it is sent,
    // so the NPC remembered below stays as it was.
    if (escortModel().send_npc_type != 0) return ui::showTip("请先完成当前押送任务");
    // The reply's handler has only this to tell the two uses apart: 0 leads to the prompt, any
    // other value to the panel.
    askingNpcId_ = npcId;
    send::m_send_npc_type_tos();
}

void EscortController::requestSendNpcRandom(PrisonerRequest type) {
    send::m_send_npc_random_tos(type);
}

void EscortController::requestSendNpcStart() {
    send::m_send_npc_start_tos();
}

void EscortController::requestSendNpcEnd(Ending type) {
    send::m_send_npc_end_tos(type);
}

// A reward that awaits its claim comes before everything else, even when an NPC was asked for a
// new escort. It is offered as the top grade's, because offerFinishedReward() sets isSwep.
void EscortController::send_npc_typeHandler(const moxproto::m_send_npc_type_toc& reply) {
    if (reply.status() == STATUS_AWAITS_CLAIM) {
        offerFinishedReward();
    } else if (askingNpcId_ != 0) {
        openPanel(EventType::OPEN_CLOSE_ESCORT_PRISONER_VIEW);
    } else {
        goOnSendNpc(reply.type(), reply.remain());
    }
}

void EscortController::goOnSendNpc(int kind, int runsLeft) const {
    // Stays silent in the main city, with no runs left, or once the prompt is suppressed. That
    // flag dates from the last prisoner reply, not from the moment of this call.
    if (gameGlobal().map.mapId == MAIN_CITY_MAP_ID || runsLeft <= 0 || promptSuppressed_) return;
    // Kind 1 with 2 runs left asks "今天还能参加2次每日押送"; a kind other than these two leaves the name
    // blank.
    const char* name = kind == KIND_DAILY ? "每日押送" : kind == KIND_PUBLIC ? "全民押送" : "";
    ui::createAlertView({.desc = HtmlUtil::format("今天还能参加{}次{},是否找押送NPC？", runsLeft, name),
                         .btns = {{"自动寻路", [] { GameUtil::findNpcAndOpen(EscortModel::ESCORT_NPC_ID); }},
                                  {"立即传送", [] { GameUtil::carryOrWalkToNpcAndOpen(EscortModel::ESCORT_NPC_ID); }}},
                         .alertTag = "sendnpctips",
                         .needCheckBox = true});
}

void EscortController::send_npc_randomHandler(const moxproto::m_send_npc_random_toc& reply) {
    const MissionPtr main = missionModel().getMainMission();
    // Noted while the prisoner is being chosen, because the main quest may have moved on by the
    // time the escort ends and goOnSendNpc() reads the flag.
    promptSuppressed_ = main && main->id == ESCORT_MISSION_ID;
    if (reply.type() == PRISONER_REFRESH)
        ui::showTip(HtmlUtil::format("刷新成功，当前囚犯为{}", EscortModel::gradeName(reply.level())));
    escortModel().send_npc_level = reply.level();
    if (reply.type() != PRISONER_GRADE_ONLY) escortModel().send_npc_free_num = reply.free_num();
    // Comes after the model is written, so that a watcher which reads the model finds the new
    // values.
    escortModel().prisonerReported.emit(reply.level(), reply.free_num());
}

void EscortController::send_npc_infoHandler(const moxproto::m_send_npc_info_toc& message) {
    // The model is filled before the box opens, because the box reads the grade for its reward
    // text while it is built.
    escortModel().send_npc_type = message.type();
    escortModel().send_npc_level = message.level();
    // The message tells the seconds that are left; the model keeps the moment of the end. At
    // server time 1000, a countdown of 600 gives 1600.
    escortModel().endTime.set(gameGlobal().serverTime + message.countdown());
    // A further message during the same escort needs no new box: its countdown watches endTime and
    // has already moved.
    if (progressBox_.isOpen()) return;
    progressBox_.open();
    // Asked again after open(), so that the main screen changes only if the box really stands
    // there.
    if (progressBox_.isOpen()) layOutMainScreen();
}

void EscortController::send_npc_endHandler(const moxproto::m_send_npc_end_toc& reply) {
    // Has to be cleared before the request at the end of this method, since requestSendNpcType()
    // refuses to ask while a type is set.
    escortModel().send_npc_type = 0;
    escortModel().send_npc_level = 0;
    progressBox_.close();
    if (reply.type() == END_FAILED) ui::showTip("押送失败");
    // The notice needs both a gift id above 0 and a name for it, so an escort that pays nothing
    // ends without it.
    if (const std::string gift = GameUtil::getItemName(reply.gift()); reply.gift() > 0 && !gift.empty())
        ui::showTip(HtmlUtil::format("押送奖励{}已发送到邮箱，请查收", gift));
    layOutMainScreen();
    // Asks without an NPC, so the answer can bring a claim or the prompt for the next escort, but
    // not the prisoner panel.
    requestSendNpcType();
}
