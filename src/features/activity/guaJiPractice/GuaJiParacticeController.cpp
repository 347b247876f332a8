/*
 * Opens and closes the idle practice panel with an animation between the main screen's button and
 * the screen center. Open and close requests arrive as one event and lead to grow, shrink or a
 * plain close. Both ways of closing end in closed, which keeps shown_ and the event to the main
 * screen in step. Idle records pass straight to the model.
 */
#include "features/activity/guaJiPractice/GuaJiParacticeController.h"

#include "engine/Action.h"
#include "engine/Stage.h"
#include "features/activity/guaJiPractice/GuaJiParacticeModel.h"
#include "features/activity/guaJiPractice/GuaJiParacticeView.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "proto/guaji.send.h"

FEATURE_ENTRY(GuaJiParacticeController)

namespace {

// Three steps make up GROW_SECONDS, 3 * 0.2 = 0.6, so scaling and moving end together. The end
// callbacks hang on the scaling alone: change one duration without the other and they run before
// or after the move is done.
constexpr float STEP_SECONDS = 0.2f;
/// The main screen's idle practice button, from the top right of the screen.
constexpr Vec2 BUTTON_FROM_TOP_RIGHT{130, 189.5f};

// Heights count up from the bottom: on a screen of 1280 by 720 this gives (1150, 530.5).
Vec2 buttonPlace() {
    const Size screen = Stage::getInstance().getVisibleSize();
    return {screen.width - BUTTON_FROM_TOP_RIGHT.x, screen.height - BUTTON_FROM_TOP_RIGHT.y};
}

Vec2 screenCenter() {
    return Stage::getInstance().getVisibleCenter();
}

}  // namespace

void GuaJiParacticeController::init() {
    panel_.define({.atlases = {"allPlist/guaJiPractice.plist"}});
    listen<EventType::OPEN_CLOSE_GUAJIPARACTICE_VIEW>(&GuaJiParacticeController::openCloseParacticeView);
    listen<EventType::GUAJI_INFO_GUAJIPARACTICE_VIE>(&GuaJiParacticeController::guaJiInfo);
}

void GuaJiParacticeController::guaJiInfo(const IdleState& state) {
    GuaJiParacticeModel::getInstance().setData(state);
}

void GuaJiParacticeController::m_guaji_info_tos() {
    send::m_guaji_info_tos();
}

void GuaJiParacticeController::openCloseParacticeView(const OpenCloseRequest& request) {
    if (request.opens()) return grow();
    // A request without options counts as default ones, so optionsOf is asked only when there is
    // something to read.
    const auto options = request.options.has_value() ? optionsOf<EventType::OPEN_CLOSE_GUAJIPARACTICE_VIEW>(request)
                                                     : PracticePanelOptions{};
    if (options.closeAction2) return shrink();
    panel_.close();
    // Told even if no panel was open, unlike shrink, which returns silently without a view.
    closed();
}

void GuaJiParacticeController::grow() {
    // A panel that is open or still growing is left alone, so a repeated request does not restart
    // the animation.
    if (panel_.isOpen()) return;
    panel_.open();
    auto* view = panel_.get();
    if (!view) return;
    view->setScale(0.2f);
    view->setPosition(buttonPlace());
    // The first step holds the scale at 0.2 while the panel already moves; it reaches 0.5 after
    // 0.4 seconds and full size after 0.6.
    view->runAction(act::parallel(act::moveTo(GROW_SECONDS, screenCenter()),
                                  act::sequence(act::scaleTo(STEP_SECONDS, 0.2f), act::scaleTo(STEP_SECONDS, 0.5f),
                                                act::scaleTo(STEP_SECONDS, 1), act::call(guard([this] {
                                                    // Set before the event goes out, so a listener that
                                                    // asks isShown gets the new answer.
                                                    shown_ = true;
                                                    dispatchEvent<EventType::UPDATE_GUA_JI_BTN_STATES>(
                                                        {.btnClickFlag = true});
                                                })))));
}

void GuaJiParacticeController::shrink() {
    auto* view = panel_.get();
    if (!view) return;
    view->runAction(act::parallel(act::moveTo(GROW_SECONDS, buttonPlace()),
                                  act::sequence(act::scaleTo(STEP_SECONDS, 0.8f), act::scaleTo(STEP_SECONDS, 0.5f),
                                                act::scaleTo(STEP_SECONDS, 0.2f), act::call(guard([this] {
                                                    // The panel stays open, and shown_ true, until the
                                                    // animation has run out.
                                                    panel_.close();
                                                    closed();
                                                })))));
}

void GuaJiParacticeController::closed() {
    shown_ = false;
    dispatchEvent<EventType::UPDATE_GUA_JI_BTN_STATES>({.btnClickFlag = false});
}
