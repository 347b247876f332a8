#pragma once

#include "runtime/events/EventArgs.h"

/// The guild horn, which the event log's foot offers.
FEATURE_EVENT(PANEL, OPEN_CLOSE_FAMILY_LABA_VIEW);
