#pragma once

#include "runtime/events/EventArgs.h"

/// The guild horn, which no control of the guild panel opens.
FEATURE_EVENT(PANEL, OPEN_CLOSE_FAMILY_LABA_VIEW);
