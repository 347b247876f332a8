#pragma once

#include <cstdint>

#include "runtime/events/EventArgs.h"

/// A siege operation went through, by its number: 1 the application, 2 the siege's reward, 10 the first castellan's
/// reward after a merge. The siege's controller handles the reply; the merge events follow the castellan's claim.
DECLARE_EVENT(M_SIEGE_OPERATE_TOC, int32_t);
