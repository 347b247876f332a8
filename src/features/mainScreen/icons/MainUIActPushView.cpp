/*
 * Shows the switched-on icons of the left side as a grid of buttons, lightest weight first. A
 * change of the switches goes through `updateView`, which rebuilds the buttons only if the list of
 * entries differs; a change of one icon merely redraws its dot.
 */
#include "config/derived/Icons.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/NewsDot.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/mainScreen/icons/IconButton.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/mainScreen/icons/PushViews.h"
#include "ui/controls/Buttons.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int COLUMN_LENGTH = 4;
constexpr Vec2 FIRST_PLACE{60, 180}, STEP{64, -68};

// An entry without a row in the icons' table weighs 0 and so sorts ahead of those with a positive
// weight.
int64_t weightOf(const LeftIconEntry* entry) {
    const auto* row = gameconfig::activityIconsByKey().find(entry->key);
    return row ? row->weight() : 0;
}

}  // namespace

MainUIActPushView::MainUIActPushView() : BaseLayer({.size = {80, 160}}) {}

void MainUIActPushView::build() {
    watch(MainUIModel::getInstance().icon_list, &MainUIActPushView::updateView);
    listen<EventType::UPDATE_MAINUI_ACT_PUSH_VIEW>([this](const LeftIconChange& change) {
        // Without an id the event concerns the whole column.
        if (!change.actId) return updateView();
        if (const auto* entry = findIn(MainUIModel::getLeftActIconConfig(), *change.actId)) updateNotice(*entry);
    });
    ActivityIcons::getInstance().iconChanged.connect(*this, [this](const std::string& key) {
        for (const auto* entry : shown_) {
            if (entry->key == key) updateNotice(*entry);
        }
    });
}

void MainUIActPushView::updateView() {
    std::vector<const LeftIconEntry*> on;
    for (const auto& [iconId, entry] : MainUIModel::getLeftActIconConfig()) {
        if (MainUIModel::getInstance().isIconOn(iconId)) on.push_back(&entry);
    }
    // Stable, so entries of equal weight keep the order of the config.
    std::ranges::stable_sort(on, {}, weightOf);
    // Compares pointers into the config, which must therefore stay in place as long as `shown_`
    // holds them.
    if (on == shown_) return;
    shown_ = std::move(on);
    removeAllChildren();
    for (int index = 0; const auto* entry : shown_) addButton(*entry, index++);
    // The column is placed by what it shows, and the windows around it keep clear of its icons.
    ScreenRoom::getInstance().moved();
}

void MainUIActPushView::addButton(const LeftIconEntry& entry, int index) {
    // Fills downwards, then starts a new column to the right: index 5 is column 1, row 1, hence
    // offset (64, -68) and place (124, 112).
    const Vec2 offset(STEP.x * (index / COLUMN_LENGTH), STEP.y * (index % COLUMN_LENGTH));
    auto& button =
        ui::addChild(*this, ui::newCustomButton(entry.getIconPathFunc(), entry.clickEventFunc), FIRST_PLACE + offset);
    // `updateNotice` finds the button again by this name.
    button.setName(entry.key);
    if (entry.panel) PanelsAhead::mayOpen(button, *entry.panel);
    if (entry.lightonFunc()) showIconGlow(button, entry.eff);
    updateNotice(entry);
}

void MainUIActPushView::updateNotice(const LeftIconEntry& entry) {
    if (Node* button = getChildByName(entry.key)) showNewsDot(*button, entry.isNotice());
}
