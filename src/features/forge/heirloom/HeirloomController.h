#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class HeirloomView;
struct HeirloomSet;

/// The divine-artifact panel, behind its opening conditions, and the advance and recycle requests.
class HeirloomController : public Controller<HeirloomController> {
public:
    void init();

    /// Advances the worn piece of the set; the views decide when.
    static void upgrade(const HeirloomSet& set, int64_t goodsId);
    static void m_equip_heirloom_upgrade_tos(int64_t goodsId);
    static void m_equip_shengmo_upgrade_tos(int64_t goodsId);
    /// Breaks the bag's goods down.
    static void m_equip_heirloom_recycle_tos(const std::vector<int64_t>& goodsIds);

    /// From an advance request until any advance reply.
    static bool isUpgrading() { return upgrading_; }
    static void upgradeAnswered() { upgrading_ = false; }

private:
    static inline bool upgrading_ = false;
    PanelOpener<HeirloomView> panel_;
};
