#pragma once

#include <string>
#include <vector>

#include "runtime/events/EventArgs.h"
#include "runtime/state/DataGlobal.h"

/// What the server selection shows.
struct ServerListContent {
    std::vector<ServerEntry> content;  ///< newest first
};

enum class Agreement { User = 2, Privacy = 3 };

DECLARE_PANEL_OPTIONS(OPEN_CLOSE_SELECT_SERVER_VIEW, ServerListContent);
DECLARE_EVENT(UPDATE_SELECT_SERVER_VIEW, ServerListContent);
DECLARE_EVENT(SELECT_SERVER_CHANGED, ServerEntry);
/// The player has agreed to this text in its popup.
DECLARE_EVENT(AGREEMENT_STATUS_CHANGED, Agreement);
/// A name that the server proposes for a new role.
DECLARE_EVENT(ROLE_NAME_RECEIVED, std::string);
/// Halts the loading screen.
DECLARE_EVENT(STOP_GAME);
