/*
 * Gives ANDROID_SDK_LOGIN_RESULT its one argument, a record whose flag starts out false.
 */
#pragma once

#include "runtime/events/EventArgs.h"

struct SdkLoginResult {
    bool flag = false;
};

DECLARE_EVENT(ANDROID_SDK_LOGIN_RESULT, SdkLoginResult);
