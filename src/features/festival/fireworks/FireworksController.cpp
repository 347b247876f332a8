/*
 * Ties the fireworks page to the hub and the show to its open and close event.
 */
#include "features/festival/HubPages.h"
#include "features/festival/fireworks/FireworkViews.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "proto/jieri_xqyh.send.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

/// The holiday fireworks: the hub's page of the instance, and the show that a refresh in it starts.
class FireworksController : public Controller<FireworksController> {
public:
    void init();

private:
    PanelOpener<ShowFireWorkEffect> show_;
};

FEATURE_ENTRY(FireworksController)

void FireworksController::init() {
    // The hub is given the request that fetches the page's data; the page's button stays grey
    // until the answer comes.
    HubPages::add(holiday::FIREWORKS, {.object = ui::hubPageOf<FireWork>(),
                                       .dataRequest = send::m_jieri_xqyh_info_tos,
                                       .ext_param = HubPageArt{.barRes = "#miscActivity/bar_firework.png",
                                                               .bgRes = "moduleImgs/miscActivity/bg_firework.png"}});
    // The show closes itself through this same event. Its burst pictures are named under
    // "#fireworks/", the atlas listed here.
    show_.opensOn(EventType::OPEN_CLOSE_FIREWORK_EFFECT_VIEW, {.atlases = {"fireworks"}});
}
