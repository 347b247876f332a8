#pragma once

#include <optional>
#include <string>

#include "runtime/events/EventArgs.h"

/// Points the player at an activity icon. Without a key it takes the pointer away.
struct IconGuide {
    std::string key{};
    std::string text{};     ///< empty: "点击打开界面"
    bool isNeedBg = false;  ///< darkens the rest of the screen
};
struct LeftIconChange {
    std::optional<int64_t> actId{};  ///< only this button's dot has changed
};
struct PracticePanelState {
    bool btnClickFlag = false;  ///< the panel is open
};
struct PracticePanelOptions {
    bool closeAction2 = false;  ///< it closes by shrinking back
};
struct ActivityPrompt {
    int64_t id = 0;
    std::string sActivy{};
};

// Requests to the icons.
DECLARE_EVENT(SHOW_GUIDE_TIP_LEAVE);
DECLARE_EVENT(SHOW_MAINUI_ACTIVITY_GUIDE, IconGuide);
DECLARE_EVENT(REMOVE_MAINUI_ACTIVITY_GUIDE);
DECLARE_EVENT(UPDATE_MAINUI_ACT_PUSH_VIEW, LeftIconChange);
DECLARE_EVENT(UPDATE_GUA_JI_BTN_STATES, PracticePanelState);
DECLARE_EVENT(CLICKED_GUAJIPARACTICE_BUTTON);
DECLARE_EVENT(MAINUI_ACTNOTICE_CHANGE);

// What their taps ask for.
DECLARE_EVENT(MAINUI_CREATE_ACTNOTICE, ActivityPrompt);
DECLARE_EVENT(QUICT_ANSWER_MAP);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_GUAJIPARACTICE_VIEW, PracticePanelOptions);
