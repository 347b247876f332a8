#pragma once

#include <map>
#include <vector>

#include "features/inventory/deal/DealEvents.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class AlertView;
class DealView;

namespace moxproto {
class m_exchange_agree_toc;
class m_exchange_cancel_toc;
class m_exchange_confirm_toc;
class m_exchange_lock_toc;
class m_exchange_refuse_toc;
class m_exchange_request_toc;
}  // namespace moxproto

/// Trade between two players: asking and being asked, the trade window, locking, confirming and cancelling.
class DealController : public Controller<DealController> {
public:
    void init();

    static void m_exchange_request_tos(const DealRequest& request);
    /// Refuses the player of a pending entry; nothing for an entry without a requester.
    void refuseExchange(const DealInfo* entry);
    /// Closes the window; `cancel` also tells the partner, as the window's close button does.
    void closeDealView(bool cancel);

private:
    void openCloseDealView(const OpenCloseRequest& request);
    void openDealView(const DealInfo& partner);
    void askPlayer(const DealInfo& request);
    void accept(int64_t requester);
    /// Refuses every pending player but `kept`.
    void refuseAllBut(int64_t kept);
    void closeBox(int64_t requester);

    void m_exchange_request_toc(const moxproto::m_exchange_request_toc& reply);
    void m_exchange_agree_toc(const moxproto::m_exchange_agree_toc& reply);
    void m_exchange_refuse_toc(const moxproto::m_exchange_refuse_toc& reply);
    void m_exchange_lock_toc(const moxproto::m_exchange_lock_toc& reply);
    void m_exchange_confirm_toc(const moxproto::m_exchange_confirm_toc& reply);
    void m_exchange_cancel_toc(const moxproto::m_exchange_cancel_toc& reply);

    PanelOpener<DealView> panel_;
    /// The boxes of the players who ask, by their role ids.
    std::map<int64_t, Handle<AlertView>> boxes_;
};
