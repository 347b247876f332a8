/*
 * Wires three growth lines to the server, the window and the main screen. Info requests go out on
 * entry into the world and on level changes, each only if its line is open. Replies are turned
 * into plain records and stored in GuZhouModel, whose signals then redraw the tabs, refresh the
 * red dot and tell the competition.
 */
#include "features/growth/guZhou/GuZhouController.h"

#include "features/growth/RefusalText.h"
#include "features/growth/guZhou/GuZhouModel.h"
#include "features/growth/guZhou/GuZhouView.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/recharge/competition/ChongZhiHuiKuiController.h"
#include "features/recharge/competition/ChongZhiHuiKuiModel.h"
#include "features/recharge/competition/CompetitionHooks.h"
#include "game/role/RoleEvents.h"
#include "proto/guzhou.pb.h"
#include "proto/guzhou.send.h"
#include "proto/qiege.pb.h"
#include "proto/qiege.send.h"
#include "proto/zhenyao.pb.h"
#include "proto/zhenyao.send.h"
#include "runtime/WorldEntry.h"

namespace {

constexpr const char* GU_ZHOU_CONTROLLER_FUNC_BUTTON = "guzhou";

GuZhouModel& guZhouControllerModel() {
    return GuZhouModel::getInstance();
}

// Serves the info and upgrade replies of both level lines, since it needs nothing but level() and
// add_rate() from them.
template <class Record>
GuZhouModel::LevelRecord levelRecord(const Record& record) {
    return {.level = record.level(), .add_rate = record.add_rate()};
}

void m_guzhou_info_toc(const moxproto::m_guzhou_info_toc& reply) {
    guZhouControllerModel().setData(levelRecord(reply));
}

void m_guzhou_upgrade_toc(const moxproto::m_guzhou_upgrade_toc& reply) {
    guZhouControllerModel().setData(levelRecord(reply));
    // The record is stored before the competition is asked about, and that question goes out only
    // while its icon's status is 1.
    if (MainUIModel::getInstance().getIconStatusById(ActIconConstant::ICON_GUZHOUBIPING) == 1)
        ChongZhiHuiKuiController::m_competition_level_info_tos(ChongZhiHuiKuiModel::COMPETITION_TYPE_GUZHOU_LEVEL);
}

void m_zhenyao_info_toc(const moxproto::m_zhenyao_info_toc& reply) {
    guZhouControllerModel().setZyData(levelRecord(reply));
}

void m_zhenyao_upgrade_toc(const moxproto::m_zhenyao_upgrade_toc& reply) {
    guZhouControllerModel().setZyData(levelRecord(reply));
}

void m_qiege_info_toc(const moxproto::m_qiege_info_toc& reply) {
    guZhouControllerModel().setQiegeData({.jie = reply.jie(), .star = reply.star()});
}

// The new cut state comes as its own record; a refusal shows the code's text, and nothing when it has none.
void m_qiege_upgrade_toc(const moxproto::m_qiege_upgrade_toc& reply) {
    if (reply.err_code() != 0) growth::showRefusalText(reply.err_code());
}

// The condition is checked when the request is about to go, not when it is registered, so a line
// that opens later is asked for then.
void askIfOpen(int64_t openRow, void (*request)()) {
    if (GuZhouModel::getCondition(openRow)) request();
}

}  // namespace

FEATURE_ENTRY(GuZhouController)

void GuZhouController::init() {
    onMessage(m_guzhou_info_toc);
    onMessage(m_guzhou_upgrade_toc);
    onMessage(m_zhenyao_info_toc);
    onMessage(m_zhenyao_upgrade_toc);
    onMessage(m_qiege_info_toc);
    onMessage(m_qiege_upgrade_toc, Refusal::Handled);
    panel_.opensOn(EventType::OPEN_CLOSE_GU_ZHOU_VIEW,
                   {.atlases = {"allPlist/guZhou.plist"}, .gate = [](const OpenCloseRequest&) {
                        return GuZhouModel::getCondition(GuZhouModel::QIEGE_OPEN, true);
                    }});
    WorldEntry::ask(*this, {.name = "m_qiege_info_tos",
                            .send = [] { askIfOpen(GuZhouModel::QIEGE_OPEN, send::m_qiege_info_tos); }});
    WorldEntry::ask(*this, {.name = "m_zhenyao_info_tos",
                            .send = [] { askIfOpen(GuZhouModel::ZHENYAO_OPEN, send::m_zhenyao_info_tos); }});
    WorldEntry::ask(*this, {.name = "m_guzhou_info_tos", .send = [this] { askForGuZhou(); }});
    listen<EventType::ROLE_LEVEL_CHANGED>(&GuZhouController::checkRequestData);

    FuncNotices::add(GU_ZHOU_CONTROLLER_FUNC_BUTTON, [] { return guZhouControllerModel().isAnyNotice(); });
    ui::watch(this, guZhouControllerModel().guzhou_data_change,
              [] { FuncNotices::refresh({GU_ZHOU_CONTROLLER_FUNC_BUTTON}); });
    // New exchange-shop points change what the demon seal can pay for without any new record of
    // the line. Passing the signal on through the model lets the red dot and the demon-seal tab
    // both follow.
    ui::watch(this, ExchangeShopModel::getInstance().guzhou_data_change,
              [] { guZhouControllerModel().guzhou_data_change.emit(); });
    competitionHooks().getGuzhouJie = [] { return guZhouControllerModel().getGuzhouJie(); };
    // gozhou_level_change fires for every stored record, so the competition is told even when the
    // tier stays the same, as from level 3 to 4.
    ui::watch(this, guZhouControllerModel().gozhou_level_change, [] { competitionHooks().tiersChanged.emit(); });
}

// Once the gu curse is open, the level no longer opens anything: each entry into the world asks again.
void GuZhouController::checkRequestData() {
    askIfOpen(GuZhouModel::QIEGE_OPEN, send::m_qiege_info_tos);
    askIfOpen(GuZhouModel::ZHENYAO_OPEN, send::m_zhenyao_info_tos);
    askForGuZhou();
}

// Returns early while the line is closed, so the level listener stays in place until the request
// has gone out. Dropping it sooner would leave the line unasked for when the role reaches its
// level, until the next entry into the world.
void GuZhouController::askForGuZhou() {
    if (!GuZhouModel::getCondition(GuZhouModel::GUZHOU_OPEN)) return;
    send::m_guzhou_info_tos();
    stopListening(this, EventType::ROLE_LEVEL_CHANGED);
}
