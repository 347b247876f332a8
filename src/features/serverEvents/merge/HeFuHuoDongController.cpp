#include "features/serverEvents/merge/HeFuHuoDongController.h"

#include "features/instances/InstanceHooks.h"
#include "features/inventory/shop/ShopController.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/quests/map/MapHooks.h"
#include "features/serverEvents/merge/HeFuHuoDongEvents.h"
#include "features/serverEvents/merge/HeFuHuoDongModel.h"
#include "features/serverEvents/merge/HeFuHuoDongPages.h"
#include "features/serverEvents/merge/HeFuHuoDongView.h"
#include "game/util/SiegeEvents.h"
#include "proto/hefu.send.h"
#include "proto/merge.send.h"
#include "proto/shop.pb.h"
#include "proto/siege.send.h"
#include "runtime/Helper.h"
#include "runtime/WorldEntry.h"
#include "runtime/state/GameGlobal.h"
#include "ui/notices/Tips.h"

FEATURE_ENTRY(HeFuHuoDongController)

namespace {

constexpr const char* HE_FU_HUO_DONG_CONTROLLER_ICON = "hefuhuodong";
/// About 3 MiB decoded each. The panel's frame and every page draw from the first; the advance, the limited sale and
/// the bosses' guides from the second too (`MergePagePictures`), so a first opening of the others waits only for the
/// first. A backdrop or banner that one page shows is a picture of its own (moduleImgs/heFuHuoDong/), decoded for that
/// page alone: with them the two held 15.7 MiB, over half of what the screen's openers may have decoded ahead, and
/// every page waited for all of it.
constexpr const char* ATLASES[] = {"heFuHuoDong", "heFuHuoDong2"};
/// What the pages show grey of those: the nirvana pages' buttons where a gift is sold out or nothing can be exchanged,
/// and the random boss's claim once it is claimed. Greyed ahead in a small copy beside their atlases, not by the frames
/// that show the pages, which leave those buttons out until it is in.
constexpr const char* SHOWN_GREY[] = {"#heFuHuoDong/btnex.png", "#heFuHuoDong/randbossfetch.png"};

HeFuHuoDongModel& heFuHuoDongControllerModel() {
    return HeFuHuoDongModel::getInstance();
}

/// A link in the chat outlives the merge's events: once none of them runs today, a tap says so rather than opening a
/// panel without tabs.
bool mayOpenPanel(const OpenCloseRequest& request) {
    if (!heFuHuoDongControllerModel().getItemConfigs().empty()) return true;
    if (request.opens()) ui::showTip(gameGlobal().isMerge ? "活动已结束" : "活动未开启");
    return false;
}

void m_hefu_info_toc(const moxproto::m_hefu_info_toc& reply) {
    if (reply.error_code() == 0) heFuHuoDongControllerModel().updateActData(reply);
}

void m_hefu_consume_rank_toc(const moxproto::m_hefu_consume_rank_toc& reply) {
    if (reply.error_code() == 0) heFuHuoDongControllerModel().updateConsumeRankData(reply);
}

void m_merge_shop_info_toc(const moxproto::m_merge_shop_info_toc& reply) {
    MergeShopItems bought;
    for (const auto& entry : reply.buy_log()) bought.items.push_back(entry.gift_id());
    dispatchEvent<EventType::HEFU_SHOP_ITEMS>(bought);
}

void m_hefu_boss_map_info_toc(const moxproto::m_hefu_boss_map_info_toc& reply) {
    MergeBossInfo info{.map_id = reply.map_id()};
    for (const auto& boss : reply.list()) {
        info.list.push_back({.monster_id = boss.monster_id(),
                             .monster_type_id = boss.monster_type_id(),
                             .cell = {boss.tx(), boss.ty()},
                             .born_time = boss.born_time()});
    }
    dispatchEvent<EventType::HEFU_BOSS_INFO_CHNAGE>(info);
}

}  // namespace

void HeFuHuoDongController::init() {
    WorldEntry::ask(*this, {.name = "m_hefu_info_tos", .send = gameEnterHandler});
    WorldEntry::ask(*this, {.name = "m_merge_shop_status_tos",
                            .send =
                                [] {
                                    if (gameGlobal().isMerge) m_merge_shop_status_tos();
                                },
                            .delay = 1});
    onMessage<moxproto::m_merge_activity_toc>(
        [](const auto& reply) { heFuHuoDongControllerModel().setMergeActivityInfo(reply); });
    onMessage(m_merge_shop_info_toc);
    onMessage(&HeFuHuoDongController::m_merge_shop_status_toc);
    onMessage<moxproto::m_merge_jinjie_info_toc>(
        [](const auto& reply) { dispatchEvent<EventType::RECV_HEFU_JINJIE_INFO_TOC>(reply); });
    onMessage<moxproto::m_merge_jinjie_buy_toc>([] {});
    onMessage(m_hefu_info_toc, Refusal::Handled);
    onMessage<moxproto::m_hefu_fetch_toc>([] {});
    onMessage(m_hefu_consume_rank_toc, Refusal::Handled);
    onMessage<moxproto::m_hefu_pay_return_info_toc>(
        [](const auto& reply) { heFuHuoDongControllerModel().setRecahrgeMulData(reply); });
    onMessage<moxproto::m_hefu_boss_info_toc>([] {});
    onMessage(m_hefu_boss_map_info_toc);
    onMessage<moxproto::m_hefu_exchange_info_toc>(
        [](const auto& reply) { heFuHuoDongControllerModel().setExchangeInfo(reply); });
    onMessage<moxproto::m_hefu_exchange_do_toc>([] {});
    onMessage<moxproto::m_hefu_shop_info_toc>(
        [](const auto& reply) { heFuHuoDongControllerModel().setShopInfo(reply); });
    onMessage<moxproto::m_hefu_shop_buy_toc>([] {});
    // The siege's controller handles the reply; the castellan's claim marks the merge activity.
    listen<EventType::M_SIEGE_OPERATE_TOC>([](int32_t operation) {
        if (operation == FIRST_CASTELLAN_REWARD)
            heFuHuoDongControllerModel().changeMergeActivityInfoStates(CLAIM_CLAIMED);
    });
    ShopController::itemsOf(SALE_SHOP).connect(*this, [this](const auto& reply) { m_shop_items_toc(reply); });

    panel_.opensOn(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW,
                   {.atlases = {std::begin(ATLASES), std::end(ATLASES)},
                    .shownGrey = {std::begin(SHOWN_GREY), std::end(SHOWN_GREY)},
                    .picturesAhead =
                        [](const OpenCloseRequest& request) {
                            MergePagePictures pictures = mergePagePicturesAt(request);
                            pictures.own.insert(pictures.own.end(), pictures.icons.begin(), pictures.icons.end());
                            return pictures.own;
                        },
                    .atlasesAhead =
                        [](const OpenCloseRequest& request) {
                            std::vector<std::string> atlases{ATLASES[0]};
                            if (mergePagePicturesAt(request).secondAtlas) atlases.emplace_back(ATLASES[1]);
                            return atlases;
                        },
                    .whenOpen = WhenOpen::Keep,
                    .gate = mayOpenPanel});

    instanceHooks().m_merge_activity_tos = m_merge_activity_tos;
    mapHooks().m_hefu_boss_map_info_tos = m_hefu_boss_map_info_tos;
    ActivityIcons::add(HE_FU_HUO_DONG_CONTROLLER_ICON,
                       {.gate = [] { return !heFuHuoDongControllerModel().getItemConfigs().empty(); },
                        .redDot =
                            [] {
                                return heFuHuoDongControllerModel().getNoticeData() > 0 ||
                                       heFuHuoDongControllerModel().getExchangeNotice() > 0;
                            },
                        .endTime = [] { return heFuHuoDongControllerModel().getLeftTime(); }});
    heFuHuoDongControllerModel().rewardNotice.connect(*this,
                                                      [] { ActivityIcons::refresh({HE_FU_HUO_DONG_CONTROLLER_ICON}); });
}

void HeFuHuoDongController::gameEnterHandler() {
    if (!gameGlobal().isMerge) return;
    m_hefu_info_tos(HeFuHuoDongModel::RECHARGE);
    m_hefu_info_tos(HeFuHuoDongModel::CONSUME_GIFT);
    m_hefu_exchange_info_tos();
    m_hefu_shop_info_tos();
}

void HeFuHuoDongController::m_merge_shop_status_toc(const moxproto::m_merge_shop_status_toc& reply) {
    heFuHuoDongControllerModel().setRedData(reply);
    if (auto* view = panel_.get()) view->flushTabView();
}

void HeFuHuoDongController::m_shop_items_toc(const moxproto::m_shop_items_toc& reply) {
    heFuHuoDongControllerModel().setCanBuyShopList(reply);
    if (auto* view = panel_.get()) view->updateView();
}

void HeFuHuoDongController::m_merge_activity_tos(int opType) {
    send::m_merge_activity_tos(opType);
}

void HeFuHuoDongController::m_merge_shop_info_tos() {
    send::m_merge_shop_info_tos();
}

void HeFuHuoDongController::m_merge_shop_status_tos() {
    send::m_merge_shop_status_tos();
}

void HeFuHuoDongController::m_merge_jinjie_info_tos() {
    send::m_merge_jinjie_info_tos();
}

void HeFuHuoDongController::m_merge_jinjie_buy_tos(int64_t jinjieId, int64_t jinjieLevel) {
    send::m_merge_jinjie_buy_tos(jinjieId, jinjieLevel);
}

void HeFuHuoDongController::m_hefu_info_tos(int64_t type) {
    send::m_hefu_info_tos(static_cast<int32_t>(type));
}

void HeFuHuoDongController::m_hefu_fetch_tos(int64_t type, int64_t id) {
    send::m_hefu_fetch_tos(static_cast<int32_t>(type), id);
}

void HeFuHuoDongController::m_hefu_consume_rank_tos() {
    send::m_hefu_consume_rank_tos();
}

void HeFuHuoDongController::m_hefu_pay_return_info_tos() {
    send::m_hefu_pay_return_info_tos();
}

void HeFuHuoDongController::m_hefu_boss_info_tos() {
    send::m_hefu_boss_info_tos();
}

void HeFuHuoDongController::m_hefu_boss_map_info_tos(int64_t mapId) {
    send::m_hefu_boss_map_info_tos(mapId);
}

void HeFuHuoDongController::m_hefu_exchange_info_tos() {
    send::m_hefu_exchange_info_tos();
}

void HeFuHuoDongController::m_hefu_exchange_do_tos(int64_t exchangeId) {
    send::m_hefu_exchange_do_tos(exchangeId);
}

void HeFuHuoDongController::m_hefu_shop_info_tos() {
    send::m_hefu_shop_info_tos();
}

void HeFuHuoDongController::m_hefu_shop_buy_tos(int64_t giftId) {
    send::m_hefu_shop_buy_tos(giftId);
}

void HeFuHuoDongController::m_siege_operate_tos(int32_t operation) {
    send::m_siege_operate_tos(operation);
}
