/*
 * Receives the server's messages on scores and exchanges, stores their contents in
 * ExchangeShopModel and passes the news on as events. init ties messages, panels and bag changes
 * to their handlers; after entering the world, askOnEntering requests the starting state, which
 * the reply handlers then fill in. Handlers that change the model do so before they dispatch, so a
 * listener that reads the model finds the new values. The only state kept here besides the panels
 * is the last announced holiday dot.
 */
#include "features/inventory/exchange/ExchangeShopController.h"

#include "base/Text.h"
#include "features/inventory/exchange/ExchangeEvents.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "features/inventory/exchange/ExchangeView.h"
#include "features/inventory/exchange/GoodsExchangeView.h"
#include "game/role/RoleModel.h"
#include "proto/exchange_npc.send.h"
#include "proto/score.pb.h"
#include "proto/score.send.h"
#include "runtime/WorldEntry.h"
#include "runtime/sound/GameMusicManager.h"
#include "runtime/state/DataGlobal.h"
#include "tables/scoreName.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/notices/Tips.h"

FEATURE_ENTRY(ExchangeShopController)

namespace {

/// The scores asked for on entering the world, in this order; the others by the features that show them.
constexpr int SCORES_ON_ENTERING[] = {ScoreType::BAOZHANG,  ScoreType::CHENGJIU, ScoreType::BOSSSCORE,
                                      ScoreType::RING_TYPE, ScoreType::ZHANGONG, ScoreType::ZHENYAO,
                                      ScoreType::FACTION};
constexpr double ENTERING_DELAY = 1;

ExchangeShopModel& exchangeShopControllerModel() {
    return ExchangeShopModel::getInstance();
}

/// "获得120点战士积分", or "获得120宝藏积分" for a score without names by class.
void showGain(const RoleScore& change) {
    // Losses and zero changes give no tip. Neither does a kind without a row, nor one that has
    // names by class but none for the player's.
    if (change.score <= 0) return;
    const auto row = gameconfig::scoreName().find(change.type);
    if (!row) return;
    const std::string amount = text::number(change.score);
    const auto names = row->categoryName();
    if (names.empty()) return ui::showTip(HtmlUtil::escape("获得" + amount + row->name()));
    if (const std::string name = ofClass(names, dataGlobal().myCategory); !name.empty())
        ui::showTip(HtmlUtil::escape("获得" + amount + "点" + name));
}

void playExchageSuccEffect() {
    GameMusicManager::playEffect2("s_changeEquip");
}

/// The holiday exchange opens only while the holiday activity's icon is shown.
bool holidayExchangeIsOn(const OpenCloseRequest& request) {
    constexpr int HOLIDAY_TAB = 5;
    // Only a request for tab 5 depends on the holiday; any other index passes while the holiday is
    // off.
    if (request.index != HOLIDAY_TAB || ExchangeShopModel::isHolidayExchangeOn()) return true;
    ui::showTip("兑换活动未开启");
    return false;
}

// The key is the exchange id, by which ExchangeShopModel::getLimitData finds the limit again.
ExchangeLimit limitOf(const moxproto::p_exchange_limit& limit) {
    return {limit.key(), limit.val(), limit.three()};
}

}  // namespace

void ExchangeShopController::init() {
    exchange_.opensOn(EventType::OPEN_CLOSE_EXCHANGE_VIEW, {.gate = holidayExchangeIsOn});
    quantity_.opensOn(EventType::OPEN_CLOSE_GOODS_EXCHANGE_VIEW, {.whenOpen = WhenOpen::Rebuild});
    // The name is that of the score query, but the callback sends all ten entering requests: seven
    // score queries and three about exchanges.
    WorldEntry::ask(*this,
                    {.name = "m_role_score_query_tos", .send = [this] { askOnEntering(); }, .delay = ENTERING_DELAY});
    onMessage(&ExchangeShopController::m_role_score_query_toc);
    onMessage(&ExchangeShopController::m_role_score_change_toc);
    onMessage(&ExchangeShopController::m_exchange_npc_deal_toc);
    onMessage(&ExchangeShopController::m_exchange_npc_log_toc);
    onMessage(&ExchangeShopController::m_exchange_4v4_log_toc);
    onMessage(&ExchangeShopController::m_exchange_4v4_log_update_toc);
    onMessage(&ExchangeShopController::m_jieri_txdq_exchange_toc);
    onMessage(&ExchangeShopController::m_exchange_npc_limit_toc);
    onMessage(&ExchangeShopController::m_exchange_limit_update_toc);
    // The dot depends on the bag, the icon and the holiday's currency. The first two are heard of
    // here; the currency comes with m_jieri_txdq_exchange_toc, which calls tellActivityDot itself.
    listenAny({EventType::BAG_GOODS_CHANGE, EventType::UPDATE_ICON_LIST}, &ExchangeShopController::tellActivityDot);
}

/// The bag's exchange button and the holiday hall's exchange page show a dot while the holiday's currency is in the
/// bag; they hear of each change of it here.
void ExchangeShopController::tellActivityDot() {
    const bool dot = exchangeShopControllerModel().isHaveActivityExchangeItem();
    // Bag changes are frequent and most leave the dot alone: going from 3 pieces of the currency
    // to 2 sends nothing, going from 1 to 0 sends one event.
    if (dot == activityDot_) return;
    activityDot_ = dot;
    dispatchEvent<EventType::UPDATE_EXCHANGE_ACTIVITY_RED_POINT>();
}

void ExchangeShopController::askOnEntering() {
    // A score must have been stored by a query's reply before changeScore can add to it, so a kind
    // missing from this list stays unknown until something else asks for it.
    for (int type : SCORES_ON_ENTERING) send::m_role_score_query_tos(type);
    send::m_exchange_4v4_log_tos();
    send::m_jieri_txdq_exchange_tos();
    send::m_exchange_npc_limit_tos();
}

void ExchangeShopController::m_role_score_query_toc(const moxproto::m_role_score_query_toc& reply) {
    exchangeShopControllerModel().setScore({reply.type(), reply.score()});
    dispatchEvent<EventType::M_ROLE_SCORE_QUERY_TOC>(reply);
}

void ExchangeShopController::m_role_score_change_toc(const moxproto::m_role_score_change_toc& reply) {
    // The score field is a signed difference here, while in the query's reply the field of the
    // same name is the whole score.
    const RoleScore change{reply.type(), reply.score()};
    showGain(change);
    exchangeShopControllerModel().changeScore(change);
    dispatchEvent<EventType::ROLE_SCORE_CHANGED>(change);
}

void ExchangeShopController::m_exchange_npc_deal_toc(const moxproto::m_exchange_npc_deal_toc& reply) {
    playExchageSuccEffect();
    NotifyOnScreen::add("兑换成功！");
    dispatchEvent<EventType::EXCHANGE_NPC_DEAL_SUCCESS>(reply);
    dispatchEvent<EventType::ROLE_SCORE_CHANGED>({});
}

void ExchangeShopController::m_exchange_npc_log_toc(const moxproto::m_exchange_npc_log_toc& reply) {
    exchangeShopControllerModel().updateExchangeLogs(reply);
}

void ExchangeShopController::m_exchange_4v4_log_toc(const moxproto::m_exchange_4v4_log_toc& reply) {
    // The ids are merged into those already known, so this list and the single-id update below may
    // arrive in either order.
    exchangeShopControllerModel().updateZhangongHasGotExchangeId({reply.deal_list().begin(), reply.deal_list().end()});
}

void ExchangeShopController::m_exchange_4v4_log_update_toc(const moxproto::m_exchange_4v4_log_update_toc& reply) {
    // The braces make a vector holding this one id; std::vector<int64_t>(id) would make one of
    // that length instead.
    exchangeShopControllerModel().updateZhangongHasGotExchangeId({reply.deal_id()});
}

void ExchangeShopController::m_jieri_txdq_exchange_toc(const moxproto::m_jieri_txdq_exchange_toc& reply) {
    exchangeShopControllerModel().setActivityExchangeList(reply);
    // Has to follow the storing of the list: until then the model knows no currency and reports no
    // dot.
    tellActivityDot();
}

void ExchangeShopController::m_exchange_npc_limit_toc(const moxproto::m_exchange_npc_limit_toc& reply) {
    std::vector<ExchangeLimit> limits;
    for (const auto& limit : reply.limit_list()) limits.push_back(limitOf(limit));
    // Replaces the whole table, so limits missing from the reply are gone; the update message
    // below touches one entry.
    exchangeShopControllerModel().setLimitData(limits);
}

void ExchangeShopController::m_exchange_limit_update_toc(const moxproto::m_exchange_limit_update_toc& reply) {
    exchangeShopControllerModel().updateLimitData(limitOf(reply.limit()));
}
