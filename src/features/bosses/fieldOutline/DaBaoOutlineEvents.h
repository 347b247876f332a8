#pragma once

#include "runtime/events/EventArgs.h"

/// Asks the server for fresh field-boss records, whoever shows them.
DECLARE_EVENT(REQUEST_DABAO_FB_INFO);
