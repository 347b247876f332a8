#pragma once

#include <string>

#include "runtime/events/EventArgs.h"

/// A gift code to redeem, cleaned down to its ASCII letters and digits.
struct ActivationCode {
    std::string code;
};
DECLARE_EVENT(REQUEST_WELFARE_ACTIVATE_VODE, const ActivationCode&);
