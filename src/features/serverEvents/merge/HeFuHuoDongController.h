#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class HeFuHuoDongView;

namespace moxproto {
class m_merge_shop_status_toc;
class m_shop_items_toc;
}  // namespace moxproto

/// The activities of a merged server: asks for their state on entering the world, sends the requests of the merge
/// panel and its pages, keeps the replies in `HeFuHuoDongModel`, and opens the panel.
class HeFuHuoDongController : public Controller<HeFuHuoDongController> {
public:
    /// The merge shop whose goods the limited sale sells.
    static constexpr int64_t SALE_SHOP = 4002;
    /// The siege operation that claims the first castellan's reward after a merge.
    static constexpr int32_t FIRST_CASTELLAN_REWARD = 10;

    void init();

    /// Only on a merged server: the progress of the recharge and consumption ladders, the nirvana exchanges and
    /// gifts. The merge shop's state follows a second later.
    static void gameEnterHandler();

    static void m_merge_activity_tos(int opType);
    static void m_merge_shop_info_tos();
    static void m_merge_shop_status_tos();
    static void m_merge_jinjie_info_tos();
    static void m_merge_jinjie_buy_tos(int64_t jinjieId, int64_t jinjieLevel);
    static void m_hefu_info_tos(int64_t type);
    static void m_hefu_fetch_tos(int64_t type, int64_t id = 1);
    static void m_hefu_consume_rank_tos();
    /// For the recharge features: the model keeps the multiplied recharges by `key`.
    static void m_hefu_pay_return_info_tos();
    static void m_hefu_boss_info_tos();
    static void m_hefu_boss_map_info_tos(int64_t mapId);
    static void m_hefu_exchange_info_tos();
    static void m_hefu_exchange_do_tos(int64_t exchangeId);
    static void m_hefu_shop_info_tos();
    static void m_hefu_shop_buy_tos(int64_t giftId);
    /// A siege operation; the reply to the castellan's claim marks the reward claimed.
    static void m_siege_operate_tos(int32_t operation);

    bool isPanelOpen() const { return panel_.isOpen(); }

private:
    void m_merge_shop_status_toc(const moxproto::m_merge_shop_status_toc& reply);
    void m_shop_items_toc(const moxproto::m_shop_items_toc& reply);

    PanelOpener<HeFuHuoDongView> panel_;
};
