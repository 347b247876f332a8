#pragma once

#include "runtime/events/EventArgs.h"

/// Asks the server again who holds the royal city's offices.
DECLARE_EVENT(REQUEST_SIEGE_OFFICE_ROLES);
