#pragma once

#include "features/bosses/creationGod/ChuangshiBossModel.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ChuangshiBossPanel;
class ChuangshiBossTipView;

/// Keeps the creation-god and rare bosses' records, announces a creation god under the main-screen creation-boss
/// icon, adds the creation gods' tab to the all-bosses panel and opens the stand-alone creation-god panel.
class ChuangshiBossController : public Controller<ChuangshiBossController> {
public:
    void init();

    static void m_chuangshiboss_info_tos();
    /// Takes the role to a boss: through the NPC that serves its map, else to the record's cell. True when an NPC
    /// was used.
    static bool goToBoss(int64_t mapId, const ChuangshiBossModel::Record* record);

private:
    void fillHooks();
    void checkOpenCSBossTip();
    void checkOpenTip();
    void openCloseCSMapTip(const OpenCloseRequest& request);

    PanelOpener<ChuangshiBossPanel> panel_;
    PanelOpener<ChuangshiBossTipView> tip_;
};
