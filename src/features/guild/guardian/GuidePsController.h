#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class GuidePsView;
class DonateTipsView;
class GuidePsFinishView;
class GuidePsViewInfoView;

/// The guild guardian: its panel, the donation dialog, the side panel of the activation challenge and its result box.
class GuidePsController : public Controller<GuidePsController> {
public:
    void init();

    static void m_family_defensor_info_tos();
    static void m_family_defensor_active_tos();
    static void m_family_defensor_quit_tos();
    /// `value` in units of 10000 ingots.
    static void m_family_defensor_donate_tos(int64_t value, std::optional<int> type = std::nullopt);

private:
    PanelOpener<GuidePsView> panel_;
    PanelOpener<DonateTipsView> donate_;
    PanelOpener<GuidePsFinishView> finish_;
    PanelOpener<GuidePsViewInfoView> side_;
};
