/*
 * Holds the automatic quests and hides the main screen's interface from the view's entry to its
 * exit. In between, each update compares the open panels with those noted on entry, and the view
 * hides behind a newer one.
 */
#include "features/quests/MissionPrompt.h"

#include "engine/Action.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/DataGlobal.h"
#include "ui/basics/Nodes.h"
#include "ui/layout/ScreenRoom.h"

namespace {

// Entering and leaving both go through here, so that the flag, the veil and the interface's state
// change together.
void setWaitingForPlayer(bool waiting) {
    playerGuide().STOP_AUTO_DO_MISSION = waiting;
    if (Node* veil = dataGlobal().blackLayer.get()) veil->setVisible(!waiting);
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({waiting ? MAINUI_STATE_HIDDEN : MAINUI_STATE_NORMAL});
}

}  // namespace

MissionPrompt::MissionPrompt() {
    setTouches(Touches::Everywhere, true, [this](Vec2 point) { return letsThrough(point); });
}

bool MissionPrompt::letsThrough(Vec2 point) const {
    for (const Node* child : getChildren()) {
        // The backdrop is a child too: if it counted, points on it would be taken as the view's
        // own.
        if (child->getName() == ui::BACKDROP) continue;
        const auto drawn = ScreenRoom::drawnBox(*child);
        if (drawn && drawn->contains(point)) return false;
    }
    return ScreenRoom::getInstance().isBesideDialogs(point);
}

void MissionPrompt::keepBehindNewerPanels() {
    const bool behind = std::ranges::any_of(PanelManager::views(), [this](const Node* panel) {
        return panel->isVisible() && std::ranges::none_of(panelsBefore_, [panel](const Handle<Node>& before) {
                   return before.get() == panel;
               });
    });
    // Goes on only when the visibility has to change, so the screen's layout is not told of a move
    // on every update.
    if (isVisible() == !behind) return;
    setVisible(!behind);
    ScreenRoom::getInstance().moved();
}

void MissionPrompt::onEnter() {
    setWaitingForPlayer(true);
    panelsBefore_.clear();
    for (Node* panel : PanelManager::views()) panelsBefore_.emplace_back(panel);
    scheduleUpdate([this](float) { keepBehindNewerPanels(); });
}

void MissionPrompt::onExit() {
    unscheduleUpdate();
    setWaitingForPlayer(false);
}

void MissionPrompt::beckon(Node& pointer) {
    pointer.runAction(act::repeatForever(act::sequence(act::moveBy(0.2f, {10, 0}), act::moveBy(0.2f, {-10, 0}))));
}
