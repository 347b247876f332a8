/*
 * Registers the feast's page with the hub and ties its two panels to the events that open them.
 */
#include "features/festival/HubPages.h"
#include "features/festival/feast/FeastViews.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

/// The holiday feast: its page in the hub, the feast panel and its achievement rewards.
class FeastController : public Controller<FeastController> {
public:
    void init();

private:
    // The openers are members, so they live as long as the controller does.
    PanelOpener<JieRiDacan> feast_;
    PanelOpener<JieRiRewards> rewards_;
};

FEATURE_ENTRY(FeastController)

void FeastController::init() {
    HubPages::add(holiday::FEAST, {.object = ui::hubPageOf<Feast>(),
                                   .ext_param = HubPageArt{.barRes = "#miscActivity/bar_feast.png",
                                                           .bgRes = "moduleImgs/miscActivity/bg_feast.png"}});
    // The feast panel names an atlas of its own, which holds the pictures it refers to by
    // "#jieridacan/"; the rewards panel names none.
    feast_.opensOn(EventType::OPEN_CLOSE_JIERIDACAN_VIEW, {.atlases = {"jieridacan"}});
    rewards_.opensOn(EventType::OPEN_CLOSE_JIERIREWARDS_VIEW);
}
