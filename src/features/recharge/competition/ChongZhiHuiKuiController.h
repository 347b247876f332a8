#pragma once

#include <set>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ChongZhiHuiKuiView;

/// The four recharge competitions: asks for their lists on entering the world while their icons are on, and when an
/// icon comes on later, stores the replies, opens the one panel and gives the icons their red dots, glow and days left.
class ChongZhiHuiKuiController : public Controller<ChongZhiHuiKuiController> {
public:
    void init();

    /// Also for the growth lines, which ask again for their comparison list after an upgrade.
    static void m_competition_level_info_tos(int64_t type);
    /// Claims a comparison row.
    static void claimComparison(int64_t type, int64_t key);

private:
    void gameEnterHandler();
    /// Asks for the lists of the events whose icons are on and that it has not asked for since entering the world, or
    /// since their icons were last off: an icon that the server switches on later, such as at midnight, is asked for
    /// then.
    void askForRunningEvents();

    PanelOpener<ChongZhiHuiKuiView> panel_;
    std::set<int64_t> asked_;
};
