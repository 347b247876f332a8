#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

namespace moxproto {
class m_bf_info_toc;
class m_bf_lottery_toc;
class m_bf_log_toc;
class m_ranking_list_toc;
}  // namespace moxproto

class BaiFuView;
class BaiFuCJRecordView;

/// The hundred-server event: its hall, the requests of the hall's tabs, and the replies, which reach the hall only
/// while it is open.
class BaiFuController : public Controller<BaiFuController> {
public:
    void init();

private:
    void m_bf_info_toc(const moxproto::m_bf_info_toc& reply);
    void m_bf_lottery_toc(const moxproto::m_bf_lottery_toc& reply);
    void m_bf_log_toc(const moxproto::m_bf_log_toc& reply);
    void baiFuRechargeRankReturnHandler(const moxproto::m_ranking_list_toc& reply);

    PanelOpener<BaiFuView> hall_;
    PanelOpener<BaiFuCJRecordView> record_;
};
