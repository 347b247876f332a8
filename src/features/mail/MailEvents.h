#pragma once

#include "runtime/events/EventArgs.h"

/// A letter that the player wrote has been delivered: the writing page clears itself.
FEATURE_EVENT(PLAIN, MAIL_SENT);
