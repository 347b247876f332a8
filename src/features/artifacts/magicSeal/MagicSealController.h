#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class MagicSealView;

/// Magic seals: whether the system is open, the panel, and the upgrade, recast and recycle requests.
class MagicSealController : public Controller<MagicSealController> {
public:
    static constexpr const char* ATLAS = "allPlist/magicSeal.plist";

    void init();

    /// With `showTip`, the first condition that fails says so.
    static bool isSystemOpen(bool showTip);
    static void m_moyin_upgrade_tos(int64_t goodsId, bool worn);
    static void m_moyin_recast_tos(int64_t goodsId, bool worn);
    static void m_moyin_recycle_tos(const std::vector<int64_t>& goodsIds);

private:
    PanelOpener<MagicSealView> panel_;
};
