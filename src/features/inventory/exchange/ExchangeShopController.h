/*
 * Declares the controller that links the server's score and exchange messages to ExchangeShopModel
 * and to two panels. The message classes are only declared ahead, which is enough because the
 * handlers take them by reference.
 */
#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ExchangeView;
class GoodsExchangeView;

namespace moxproto {
class m_exchange_4v4_log_toc;
class m_exchange_4v4_log_update_toc;
class m_exchange_limit_update_toc;
class m_exchange_npc_deal_toc;
class m_exchange_npc_limit_toc;
class m_exchange_npc_log_toc;
class m_jieri_txdq_exchange_toc;
class m_role_score_change_toc;
class m_role_score_query_toc;
}  // namespace moxproto

/// The role's scores and the NPC exchange: their queries and replies, and the exchange panels.
class ExchangeShopController : public Controller<ExchangeShopController> {
public:
    // Makes all the registrations, so no message or event reaches the handlers before it has run.
    void init();

private:
    void askOnEntering();
    // Can be called after any change that might matter, as it dispatches only when the dot differs
    // from activityDot_.
    void tellActivityDot();

    void m_role_score_query_toc(const moxproto::m_role_score_query_toc& reply);
    void m_role_score_change_toc(const moxproto::m_role_score_change_toc& reply);
    void m_exchange_npc_deal_toc(const moxproto::m_exchange_npc_deal_toc& reply);
    void m_exchange_npc_log_toc(const moxproto::m_exchange_npc_log_toc& reply);
    void m_exchange_4v4_log_toc(const moxproto::m_exchange_4v4_log_toc& reply);
    void m_exchange_4v4_log_update_toc(const moxproto::m_exchange_4v4_log_update_toc& reply);
    void m_jieri_txdq_exchange_toc(const moxproto::m_jieri_txdq_exchange_toc& reply);
    void m_exchange_npc_limit_toc(const moxproto::m_exchange_npc_limit_toc& reply);
    void m_exchange_limit_update_toc(const moxproto::m_exchange_limit_update_toc& reply);

    PanelOpener<ExchangeView> exchange_;
    PanelOpener<GoodsExchangeView> quantity_;
    // The dot as last announced. It starts false, so nothing is announced until the dot first
    // shows.
    bool activityDot_ = false;
};
