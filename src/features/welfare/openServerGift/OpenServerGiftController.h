#pragma once

#include "runtime/Controller.h"

namespace moxproto {
class m_welfare_fetch_toc;
class m_welfare_query_toc;
}  // namespace moxproto

/// The gift hall's shop, whose `level` is the gift type.
inline constexpr int64_t GIFT_HALL_SHOP = 4001;

/// Asks for the welfare state on entering the world, keeps the welfare hall's counters and the main-screen icon in
/// step, and owns the welfare messages: the seven-day login, the all-people welfare, the gift hall's shop and the
/// merged server's gifts.
class OpenServerGiftController : public Controller<OpenServerGiftController> {
public:
    void init();

    static void m_welfare_query_tos(int welfareType);
    static void m_welfare_fetch_tos(int welfareType, int64_t rewardId);
    /// The gifts of a type in the gift hall's shop.
    static void requestShopInfo(int giftType);
    /// Buys one of the gift hall's gifts.
    static void m_shop_hook_shop_tos(int64_t id, int giftType);

private:
    void m_welfare_query_toc(const moxproto::m_welfare_query_toc& reply);
    void m_welfare_fetch_toc(const moxproto::m_welfare_fetch_toc& reply);

    bool firstSevenDayReply_ = true;
    /// A fetch was answered since the last seven-day reply.
    bool fetchFlag_ = false;
};
