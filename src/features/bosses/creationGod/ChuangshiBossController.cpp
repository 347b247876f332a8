/*
 * Connects the server's creation-god messages to the model, the tip and the panel. At init it
 * registers the message handlers, then the openers, the tab of the all-bosses panel and the hooks
 * that expose the model's answers. A full list only refills the model, while an update of one boss
 * also schedules a delayed check that opens, updates or closes the tip. The model is the shared
 * state, and the hooks, the badge and the check read it when they are called.
 */
#include "features/bosses/creationGod/ChuangshiBossController.h"

#include "config/InstanceMaps.h"
#include "features/bosses/BossHallPages.h"
#include "features/bosses/BossHooks.h"
#include "features/bosses/BossTravel.h"
#include "features/bosses/creationGod/ChuangshiBossPanel.h"
#include "features/bosses/creationGod/ChuangshiBossTipView.h"
#include "features/bosses/creationGod/ChuangshiBossView.h"
#include "features/mainScreen/MainUIController.h"
#include "features/mainScreen/MainUIFrame.h"
#include "proto/chuangshiboss.send.h"
#include "runtime/WorldEntry.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"

FEATURE_ENTRY(ChuangshiBossController)

namespace {

constexpr float TIP_BELOW_ICON = 90;
constexpr int TIP_Z = 98;
constexpr double TIP_DELAY = 1;

ChuangshiBossModel& chuangshiBossControllerModel() {
    return ChuangshiBossModel::getInstance();
}

// Copies the fields into a value of its own, so whoever gets it holds no pointer into the model's
// records.
CreationBossState stateOf(const ChuangshiBossModel::Record& record) {
    return {
        .born_time = record.born_time(), .map_id = record.map_id(), .tx = record.pos().tx(), .ty = record.pos().ty()};
}

}  // namespace

void ChuangshiBossController::init() {
    WorldEntry::ask(*this, {.name = "m_chuangshiboss_info_tos", .send = m_chuangshiboss_info_tos, .delay = 1});
    onMessage<moxproto::m_chuangshiboss_info_toc>(
        [](const moxproto::m_chuangshiboss_info_toc& reply) { chuangshiBossControllerModel().setInfo(reply.list()); });
    onMessage<moxproto::m_chuangshiboss_update_toc>([this](const moxproto::m_chuangshiboss_update_toc& reply) {
        chuangshiBossControllerModel().updateInfo(reply.item());
        checkOpenCSBossTip();
    });

    panel_.opensOn(EventType::OPEN_CLOSE_CSBOSS_VIEW, {.atlases = {"allPlist/chuangshiboss.plist"}});
    tip_.define({.atlases = {"allPlist/chuangshibossTip.plist"}, .layer = LayerManager::uiLayer, .zOrder = TIP_Z});
    listen<EventType::OPEN_CLOSE_CSBOSS_TIP_VIEW>(&ChuangshiBossController::openCloseCSMapTip);
    listen<EventType::CHANGED_MAP>([] { closePanel(EventType::OPEN_CLOSE_CSBOSS_VIEW); });

    BossHallPages::add(
        AllBossTab::CreationGod,
        {.label = "创\n世\n神",
         .page = [](const BossTabOptions&) { return std::make_unique<ChuangshiBossView>(); },
         .badge = [] { return chuangshiBossControllerModel().getNoticeKind(ChuangshiBossModel::CREATION_GODS); }});
    BossHallPages::whenOpened(BossHall::All, m_chuangshiboss_info_tos);
    fillHooks();
}

void ChuangshiBossController::fillHooks() {
    auto& hooks = bossHooks();
    // An id without a record gives nullopt, not an empty state.
    hooks.getOneInfo = [](int64_t id) -> std::optional<CreationBossState> {
        const auto* record = chuangshiBossControllerModel().getOneInfo(id);
        return record ? std::optional(stateOf(*record)) : std::nullopt;
    };
    hooks.getNoticeKind = [](int64_t kindType) { return chuangshiBossControllerModel().getNoticeKind(kindType); };
    hooks.getNoticeTab = [](int64_t kind) { return chuangshiBossControllerModel().getNoticeTab(kind); };
    hooks.getNoticeMonster = [](int64_t id) { return chuangshiBossControllerModel().getNoticeMonster(id); };
    // The record is dropped on the way: listeners of the hook's signal learn that something
    // changed and must ask again through the hooks.
    ui::watch(this, chuangshiBossControllerModel().updataMyCSBossItemData,
              [](const ChuangshiBossModel::Record*) { bossHooks().creationBossesChanged.emit(); });
}

void ChuangshiBossController::m_chuangshiboss_info_tos() {
    send::m_chuangshiboss_info_tos();
}

// A null record is passed on as no state. Every route but the NPC's gives false, and the panel
// closes itself only on true.
bool ChuangshiBossController::goToBoss(int64_t mapId, const ChuangshiBossModel::Record* record) {
    return goToCreationBoss(mapId, record ? std::optional(stateOf(*record)) : std::nullopt) == BossRoute::Npc;
}

// The check reads the model when it fires, not the update that scheduled it, so after two quick
// updates it sees the later one.
void ChuangshiBossController::checkOpenCSBossTip() {
    after(TIP_DELAY, [this] { checkOpenTip(); });
}

// An early return leaves an open tip as it is. That includes an update of a rare boss, which
// empties the item; the tip closes here only when the last update was of a creation god whose
// state is not 1.
void ChuangshiBossController::checkOpenTip() {
    if (dataGlobal().is_cross_server || gameGlobal().map.mapId == SECRET_TREASURE_MAP_ID) return;
    const auto& item = chuangshiBossControllerModel().getItemInfo();
    if (!item) return;
    if (item->state() == 1) {
        openCloseCSMapTip({});
    } else if (tip_.isOpen()) {
        openCloseCSMapTip({.tag = OpenCloseRequest::Tag::Close});
    }
}

// Closing comes first because it needs no icon. Opening needs the icon's position, so without the
// main screen or the icon nothing happens, and a tip already open is updated without being moved.
void ChuangshiBossController::openCloseCSMapTip(const OpenCloseRequest& request) {
    if (request.closes()) return tip_.close();
    auto* screen = MainUIController::getMainUIView();
    const auto icon = screen ? screen->getActivityViewBtnPosByKey("speboss") : std::nullopt;
    if (!icon) return;
    if (auto* tip = tip_.get()) return tip->updateView();
    tip_.open(request);
    if (auto* tip = tip_.get()) {
        tip->setAnchorPoint(anchor::TOP_RIGHT);
        // The anchor is the tip's top right corner, so an icon at (600, 800) puts that corner at
        // (600, 710).
        tip->setPosition(*icon - Vec2(0, TIP_BELOW_ICON));
    }
}
