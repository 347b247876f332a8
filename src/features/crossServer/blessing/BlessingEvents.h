#pragma once

#include "runtime/events/EventArgs.h"

/// A blessing has been answered, whether it succeeded or not.
DECLARE_EVENT(M_CROSS_DEVIL_DEAL_TOC);
