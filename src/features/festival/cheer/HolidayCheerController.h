#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

namespace moxproto {
class m_jieri2_nianshou_fb_finish_toc;
}
class HolidayCheerPanel;
class HuntNianShouFbView;

/// The holiday cheer "欢度节日": its panel, the replies of its sub-activities, which the model keeps, and the
/// Nian-beast hunt from the question on the map to the way out of the instance.
class HolidayCheerController : public Controller<HolidayCheerController> {
public:
    void init();

private:
    void openNianShouAlert(const OpenCloseRequest& request);
    void m_jieri2_nianshou_fb_finish_toc(const moxproto::m_jieri2_nianshou_fb_finish_toc& reply);

    PanelOpener<HolidayCheerPanel> panel_;
    PanelOpener<HuntNianShouFbView> instancePanel_;
};
