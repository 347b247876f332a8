/*
 * Declares the events that show or hide the auto-fight button, offer a quick jump and report
 * changed bombs.
 */
#pragma once

#include "runtime/events/EventArgs.h"

struct AutoFightButton {
    bool isShow = true;
};

struct QuickJumpOffer {
    bool state = false;
};

DECLARE_EVENT(SHOW_GUAJI_BUTTON, AutoFightButton);
DECLARE_EVENT(NOTIFY_QUICK_JUMP_BTN, QuickJumpOffer);
/// The list of `SkillBarHooks::getBombItems` has changed.
DECLARE_EVENT(BOMB_ITEM_CHAMGE);
