#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ChongZhiHuiKuiView;

/// The four recharge competitions: asks for their lists on entering the world while their icons are on, stores the
/// replies, opens the one panel and gives the icons their red dots, glow and days left.
class ChongZhiHuiKuiController : public Controller<ChongZhiHuiKuiController> {
public:
    void init();

    /// Also for the growth lines, which ask again for their comparison list after an upgrade.
    static void m_competition_level_info_tos(int64_t type);
    /// Claims a comparison row: through the growth line's controller once it takes the claim, else directly.
    static void claimComparison(int64_t type, int64_t key);

private:
    void gameEnterHandler();

    PanelOpener<ChongZhiHuiKuiView> panel_;
};
