#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class FindBackTipView;
class FindBackBuyView;
enum class RetrieveBuy;

/// Buying back the rewards of missed daily activities: the list by weekday, the two kinds of retrieval, the welfare
/// hall's count of what can be retrieved, and the two popups.
class FindBackController : public Controller<FindBackController> {
public:
    void init();

    static void m_retrieve_info_tos();
    static void m_retrieve_reward_tos(int week, int64_t type, int64_t id, RetrieveBuy buy, int64_t num);
    static void m_retrieve_all_tos(int week, RetrieveBuy buy);

private:
    PanelOpener<FindBackTipView> tip_;
    PanelOpener<FindBackBuyView> buy_;
};
