#pragma once

#include <string>

#include "runtime/events/EventArgs.h"

/// The chat panel's tab for private talk, as the `index` of its open request.
inline constexpr int CHAT_TAB_PRIVATE = 5;

struct ChatViewOptions {
    // The private partner.
    int64_t role_id = 0;
    std::string role_name{};
    /// Goes into the input box.
    std::string copy_name{};
};
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_CHAT_VIEW, ChatViewOptions);
