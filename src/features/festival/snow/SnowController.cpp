#include "features/festival/HubPages.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "features/festival/snow/SnowViews.h"
#include "proto/jieri_duixueren.send.h"
#include "runtime/Controller.h"
#include "runtime/screen/LayerManager.h"
#include "ui/windows/PanelOpener.h"

/// The snow of the holiday: the collecting and snowman pages of the hub, the snowman panel and the snowfall.
class SnowController : public Controller<SnowController> {
public:
    void init();

private:
    PanelOpener<MakeSnowmanView> snowman_;
    PanelOpener<SnowEffect> snowfall_;
};

FEATURE_ENTRY(SnowController)

void SnowController::init() {
    HubPages::add(holiday::SNOW_COLLECTING, {.object = ui::hubPageOf<CollectSnowView>(),
                                             .dataRequest = send::m_jieri_duixueren_xuehua_tos,
                                             // The Nian beasts' bar, whose words name the season of both.
                                             .ext_param = HubPageArt{.barRes = "#miscActivity/bar_nianshou.png",
                                                                     .bgRes = "moduleImgs/miscActivity/bg_snow.png"}});
    HubPages::add(holiday::SNOWMAN, {.object = ui::hubPageOf<SnowmanView>(),
                                     .ext_param = HubPageArt{.barRes = "#miscActivity/bar_snow.png",
                                                             .bgRes = "moduleImgs/miscActivity/bg_snowman.png"}});
    snowman_.opensOn(EventType::OPEN_CLOSE_MAKE_SNOWMAN_VIEW, {.atlases = {"makesnowman"}});
    // One snowfall at a time, over everything.
    snowfall_.opensOn(EventType::OPEN_CLOSE_SNOW_EFFECT_VIEW,
                      {.atlases = {"makesnowman"}, .layer = LayerManager::topLayer, .zOrder = 9999});
}
