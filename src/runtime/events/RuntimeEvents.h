#pragma once

#include <cstdint>
#include <string>

#include "runtime/events/EventArgs.h"

/// A cool-down that has just started. Times are milliseconds.
struct CoolingStart {
    std::int64_t sid = 0;  ///< 0 when the cool-down's name is no number
    std::int64_t hasGoTime = 0;
    std::int64_t totalTime = 0;
};

/// The key code of Android's back key, which is Esc on a desktop. A character's code is its lower-case ASCII.
inline constexpr int KEY_CODE_BACK = 6;

DECLARE_EVENT(SKILL_CD_START, CoolingStart);
DECLARE_EVENT(KEYBOARD_RELEASE, int);
DECLARE_EVENT(ON_ERROR_MSG, std::string);
