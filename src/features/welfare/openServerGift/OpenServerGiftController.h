#pragma once

#include "runtime/Controller.h"

namespace moxproto {
class m_welfare_fetch_toc;
class m_welfare_query_toc;
}  // namespace moxproto

/// Asks for the welfare state on entering the world, keeps the welfare hall's counters and the main-screen icon in
/// step, and owns the welfare messages of the seven-day login.
class OpenServerGiftController : public Controller<OpenServerGiftController> {
public:
    void init();

    static void m_welfare_query_tos(int welfareType);
    static void m_welfare_fetch_tos(int welfareType, int64_t rewardId);

private:
    void m_welfare_query_toc(const moxproto::m_welfare_query_toc& reply);
    void m_welfare_fetch_toc(const moxproto::m_welfare_fetch_toc& reply);

    bool firstSevenDayReply_ = true;
    /// A fetch was answered since the last seven-day reply.
    bool fetchFlag_ = false;
};
