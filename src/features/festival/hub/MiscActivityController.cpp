/*
 * Connects the festival hub to the server, the main screen and the skill bar. init registers the
 * message handlers; most pass a reply to MiscActivityModel, which keeps or forwards it and signals
 * the pages, while a few open a panel, send a follow-up request or do nothing. In the other
 * direction, the main-screen icon and the skill bar hold functions that read the model whenever
 * they are called, so they need no copies of its data. The random-instance offer stands apart, as
 * a box whose confirm button sends the request to enter.
 */
#include "features/festival/hub/MiscActivityController.h"

#include "config/InstanceMaps.h"
#include "features/festival/FestivalEvents.h"
#include "features/festival/HubPages.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "features/festival/hub/MiscActivityView.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/mainScreen/skillBar/SkillBarHooks.h"
#include "game/scene/SceneModule.h"
#include "proto/jieri.send.h"
#include "proto/jieri_bhxq.send.h"
#include "proto/jieri_duixueren.send.h"
#include "proto/jieri_nianshou.send.h"
#include "proto/jieri_txdq.pb.h"
#include "runtime/WorldEntry.h"
#include "runtime/state/GameGlobal.h"
#include "ui/notices/CodeReason.h"
#include "ui/windows/AlertView.h"

namespace {

MiscActivityModel& miscActivityControllerModel() {
    return MiscActivityModel::getInstance();
}

// Any val2 other than 0 makes the item bound; an empty reply list gives an empty result.
std::vector<HolidayItem> itemsOf(const google::protobuf::RepeatedPtrField<moxproto::p_jieri_item>& items) {
    std::vector<HolidayItem> found;
    for (const auto& item : items) found.push_back({.typeId = item.key(), .num = item.val(), .bind = item.val2() != 0});
    return found;
}

void m_jieri_desc_toc(const moxproto::m_jieri_desc_toc& reply) {
    miscActivityControllerModel().setOpenActList({reply.jieri_list().begin(), reply.jieri_list().end()});
}

void m_jieri_txdq_toc(const moxproto::m_jieri_txdq_toc& reply) {
    dispatchEvent<EventType::NOTIFY_RECEIVE_FLOWER_VIEW>(
        {.num = reply.num(), .model = reply.model(), .role_name = reply.role_name(), .role_id = reply.role_id()});
}

void m_jieri_qifu_usebox_toc(const moxproto::m_jieri_qifu_usebox_toc& reply) {
    // The player's choice to silence the tip drops the whole notice here, before the items are
    // converted.
    if (miscActivityControllerModel().isRewardTipSilenced()) return;
    openPanel<EventType::OPEN_CLOSE_REWARD_FULLSCREEN_TIP>(
        HolidayRewardTip{.type = 1, .itemList = itemsOf(reply.items())});
}

void m_jieri_jidc_chengjiu_fetch_toc(const moxproto::m_jieri_jidc_chengjiu_fetch_toc& reply) {
    // The reply names just the achievement, so the model marks its stored row as fetched instead
    // of waiting for a new list.
    miscActivityControllerModel().setChengJiu(reply.id());
}

void m_jieri_duixueren_submit_toc(const moxproto::m_jieri_duixueren_submit_toc&) {
    // The reply's content is not read: the snowman's state is asked for again, and the answer
    // reaches setMakeSnowmanData, which renews both the dot and the page.
    send::m_jieri_duixueren_info_tos();
    openPanel(EventType::OPEN_CLOSE_SNOW_EFFECT_VIEW);
}

/// Only a code above 0 with a text of its own is told; any other failure passes in silence.
void m_jieri_lianchonghaoli_fetch_toc(const moxproto::m_jieri_lianchonghaoli_fetch_toc& reply) {
    if (reply.err_code() > 0) ui::showCodeReason(reply.err_code());
}

// Builds the skill bar's list afresh from the model on each call, so a call made after
// BOMB_ITEM_CHAMGE sees the new items. With no bombs stored the list is empty.
std::vector<BombItem> bombItems() {
    std::vector<BombItem> bombs;
    for (const auto& bomb : miscActivityControllerModel().getBombItems()) {
        bombs.push_back({.typeId = bomb.key(), .goodsId = bomb.val(), .picture = bomb.three()});
    }
    return bombs;
}

/// The backdrop of the page that the hub opens on, the first open activity's: a picture of its own, since the pages'
/// backdrops together would make the hub's atlas several times the size of what one page shows.
std::vector<std::string> firstPagesBackdrop() {
    const auto& open = miscActivityControllerModel().getOpenActInfo();
    // The model keeps its list in ascending sort, so the front entry is the one with the lowest
    // sort.
    const HubPageRow* row = open.empty() ? nullptr : HubPages::find(open.front().id());
    // Nothing is loaded ahead when the list is empty, the activity has no page row or no
    // ext_param, or bgRes is empty or starts with '#'. The checks run from left to right, so each
    // pointer is tested before it is used.
    if (!row || !row->ext_param || row->ext_param->bgRes.empty() || row->ext_param->bgRes.starts_with('#')) return {};
    return {row->ext_param->bgRes};
}

}  // namespace

FEATURE_ENTRY(MiscActivityController)

void MiscActivityController::init() {
    hub_.opensOn(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW, {.atlases = {"miscActivity"},
                                                            .picturesAhead = firstPagesBackdrop,
                                                            .gate = [this](const OpenCloseRequest& request) {
                                                                // Opened again with an activity, the hub turns to its
                                                                // tab.
                                                                if (MiscActivityView* hub = hub_.get();
                                                                    hub && request.opens()) {
                                                                    // A request without an id, or with 0, leaves the
                                                                    // open hub on its present tab. An id of 105 turns it
                                                                    // to that activity's tab.
                                                                    if (request.id.value_or(0) > 0)
                                                                        hub->changTabId(*request.id);
                                                                    // The open hub has already dealt with the request,
                                                                    // so the gate refuses it and no second opening
                                                                    // follows.
                                                                    return false;
                                                                }
                                                                // A first opening and any request to close pass the
                                                                // gate unchanged.
                                                                return true;
                                                            }});
    listen<EventType::ALERT_ENTER_RANDOM_FB_VIEW>(
        [this](const RandomInstanceOffer& offer) { offerRandomInstance(offer.id); });
    listen<EventType::CHANGED_MAP>([] {
        // The fireworks effect belongs to one map, so arriving on any other closes it. Moving to
        // the fireworks map itself leaves it alone.
        if (gameGlobal().map.mapId != HOLIDAY_FIREWORKS_MAP_ID) closePanel(EventType::OPEN_CLOSE_FIREWORK_EFFECT_VIEW);
    });
    WorldEntry::ask(*this, {.name = "m_jieri_desc_tos", .send = send::m_jieri_desc_tos, .delay = 1});

    onMessage(m_jieri_desc_toc);
    onMessage<moxproto::m_jieri_recharge_toc>(&MiscActivityModel::setRechargeRebate);
    onMessage(m_jieri_txdq_toc);
    onMessage<moxproto::m_jieri_bhxq_info_toc>(&MiscActivityModel::setRandMonsterInfo);
    onMessage<moxproto::m_jieri_dkwm_info_toc>(&MiscActivityModel::setKillBigBossInfo);
    onMessage<moxproto::m_jieri_qifu_info_toc>(&MiscActivityModel::setQueQiaoHuiInfo);
    onMessage<moxproto::m_jieri_qifu_toc>(&MiscActivityModel::updateQueQiaoHuiInfo);
    onMessage<moxproto::m_jieri_qxjf_info_toc>(&MiscActivityModel::setPrayForReward);
    onMessage(m_jieri_qifu_usebox_toc);
    onMessage<moxproto::m_jieri_denglu_info_toc>(&MiscActivityModel::setDengluInfo);
    // Nothing is kept from this reply; the login rows with their claimable states arrive through
    // m_jieri_denglu_info_toc, handled above.
    onMessage<moxproto::m_jieri_denglu_fetch_toc>([] {});
    onMessage<moxproto::m_jieri_xqyh_enter_toc>([] {});
    // The refresh reply serves only as a cue for the effect; the figures come separately through
    // m_jieri_xqyh_info_toc.
    onMessage<moxproto::m_jieri_xqyh_refresh_toc>([] { openPanel(EventType::OPEN_CLOSE_FIREWORK_EFFECT_VIEW); });
    onMessage<moxproto::m_jieri_xqyh_info_toc>(&MiscActivityModel::setFireWorkInfo);
    onMessage<moxproto::m_jieri_tylx_info_toc>(&MiscActivityModel::setRabbitInfo);
    onMessage<moxproto::m_jieri_tylx_enter_toc>([] {});
    onMessage<moxproto::m_jieri_tylx_boom_toc>([] {});
    onMessage<moxproto::m_jieri_jidc_chengjiu_buy_toc>([] {});
    onMessage(m_jieri_jidc_chengjiu_fetch_toc);
    onMessage<moxproto::m_jieri_jidc_pinchang_toc>(&MiscActivityModel::setDacanPinchang);
    onMessage<moxproto::m_jieri_jidc_info_toc>(&MiscActivityModel::setDacanInfo);
    onMessage<moxproto::m_jieri_duixueren_info_toc>(&MiscActivityModel::setMakeSnowmanData);
    onMessage(m_jieri_duixueren_submit_toc);
    onMessage<moxproto::m_jieri_duixueren_fetch_toc>([] {});
    // The configuration is emitted without being stored, so a panel that connects after this
    // moment gets nothing from it.
    onMessage<moxproto::m_jieri_duixueren_client_toc>(
        [](const auto& reply) { miscActivityControllerModel().snowman_config.emit(reply); });
    onMessage<moxproto::m_jieri_duixueren_xuehua_toc>(&MiscActivityModel::setCollectSnowInfo);
    // These stored items are what bombItems later hands to the skill bar.
    onMessage<moxproto::m_jieri_nianshou_info_toc>(&MiscActivityModel::setBombItems);
    // Registered with Refusal::Handled because the handler reads err_code itself and decides what
    // the player is told.
    onMessage(m_jieri_lianchonghaoli_fetch_toc, Refusal::Handled);
    onMessage<moxproto::m_jieri_lianchonghaoli_info_toc>(&MiscActivityModel::setLianChongInfo);
    onMessage<moxproto::m_jieri_xunbao_info_toc>(&MiscActivityModel::setXunBaoInfo);

    // isNotice is more than a read: it may also clear the flower and exchange dots in the model
    // before it answers.
    ActivityIcons::add("miscActivity", {.redDot = [] { return miscActivityControllerModel().isNotice(); }});
    // The icon stands on the fourth floor, which the list's refresh of the third leaves as it was.
    miscActivityControllerModel().miscActivity.connect(*this, [] { ActivityIcons::refresh({"miscActivity"}); });
    // The skill bar reaches the bombs and the throw request through these hooks, so both must be
    // set before it can use them.
    skillBarHooks().getBombItems = bombItems;
    skillBarHooks().m_jieri_nianshou_bomb_tos = send::m_jieri_nianshou_bomb_tos;
}

void MiscActivityController::offerRandomInstance(int64_t npcId) {
    // A new offer replaces the box of an earlier one, so two boxes never stand together and a
    // confirm cannot enter for the older npcId.
    ui::removeSelf(enterBox_);
    // The confirm callback holds npcId by value because it runs after this method has returned.
    // The cancel button has no callback, so nothing is sent.
    enterBox_ = ui::createAlertView({.desc = "是否立即进入副本？",
                                     .btns = {{"取 消"}, {"确 定", [npcId] { send::m_jieri_bhxq_enter_tos(npcId); }}}});
}
