#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

namespace moxproto {
class m_hunt_fetch_toc;
class m_hunt_depot_update_toc;
}  // namespace moxproto

class ExchangeEquipView;
class ExchangeRecordView;
class FindTreasurePanel;
class TreasureNpcDepotView;
class TreasureRecordView;

/// The treasure hunt: draws and their gains, today's reward boxes, the records and the treasure depot (bag 7). It
/// opens the hunt panel, the depot NPC's panel and the record popup.
class FindTreasureController : public Controller<FindTreasureController> {
public:
    /// The super-VIP level at which the hunt info is asked for again.
    static constexpr int64_t SVIP_REFRESH_LEVEL = 7;
    /// Seconds between the toasts of a draw's gains.
    static constexpr double TOAST_INTERVAL = 0.3;
    static constexpr int64_t DEPOT_NPC = 1;

    void init();

    static void m_hunt_info_tos();
    static void m_hunt_fetch_tos(int num);
    static void m_hunt_today_reward_fetch_tos(int64_t times);
    static void m_hunt_depot_info_tos(int64_t npc_id = DEPOT_NPC);
    /// 0 takes the whole depot.
    static void m_hunt_depot_fetch_tos(int64_t goods_id = 0);
    static void m_hunt_depot_recycle_tos(const std::vector<int64_t>& equipids);
    static void m_hunt_depot_tidy_tos();
    static void m_hunt_depot_update_tos();

    /// Tells of deals of equipment that can be exchanged now, with a way to them; once while it is up.
    void notifyNewEquipExchangeInfo();
    bool isOpenExchangeEquipView() const { return exchange_.isOpen(); }

private:
    void m_hunt_fetch_toc(const moxproto::m_hunt_fetch_toc& reply);
    void m_hunt_depot_update_toc(const moxproto::m_hunt_depot_update_toc& push);
    void showGains(std::vector<std::string> texts);

    bool depotFetchPending_ = false;
    bool depotRecyclePending_ = false;
    PanelOpener<FindTreasurePanel> panel_;
    PanelOpener<TreasureNpcDepotView> depot_;
    PanelOpener<TreasureRecordView> record_;
    PanelOpener<ExchangeEquipView> exchange_;
    PanelOpener<ExchangeRecordView> exchangeRecord_;
    Handle<Node> exchangeAlert_;
};
