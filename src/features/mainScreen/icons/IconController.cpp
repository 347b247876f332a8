/*
 * Connects the icon feature to the main screen. On init it fills the icon table, leaves node
 * factories for the activity area, the pushes and the notice in mainUIParts, and subscribes to the
 * practice panel's events. After that it only keeps track of whether the practice panel is open.
 */
#include "features/mainScreen/MainUIConfig.h"
#include "features/mainScreen/icons/ActNoticeButton.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/mainScreen/icons/IconTable.h"
#include "features/mainScreen/icons/MainUIActivityView.h"
#include "features/mainScreen/icons/PushViews.h"
#include "runtime/Controller.h"

/// Supplies the main screen with its icons, pushes and activity notice.
class IconController : public Controller<IconController> {
public:
    void init();

private:
    void togglePracticePanel();

    bool isPracticeOpen_ = false;
};

FEATURE_ENTRY(IconController)

void IconController::init() {
    fillIconTable(MainUIConfig::getInstance());

    auto& parts = mainUIParts();
    parts.activityArea = Node::make<MainUIActivityView>;
    parts.pushStrip = Node::make<MainUIPushView>;
    parts.leftButtons = Node::make<MainUIActPushView>;
    parts.activityNotice = Node::make<ActNoticeButton>;

    listen<EventType::CLICKED_GUAJIPARACTICE_BUTTON>(&IconController::togglePracticePanel);
    listen<EventType::UPDATE_GUA_JI_BTN_STATES>(
        [this](const PracticePanelState& state) { isPracticeOpen_ = state.btnClickFlag; });
}

void IconController::togglePracticePanel() {
    // Read once, so that the shrink option, the request tag and the new state agree even if the
    // flag is updated while openPanel runs.
    const bool closes = isPracticeOpen_;
    openPanel<EventType::OPEN_CLOSE_GUAJIPARACTICE_VIEW>(
        {.closeAction2 = closes}, {.tag = closes ? OpenCloseRequest::Tag::Close : OpenCloseRequest::Tag::Open});
    isPracticeOpen_ = !closes;
}
