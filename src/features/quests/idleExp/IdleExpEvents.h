#pragma once

#include "runtime/events/EventArgs.h"

struct IdleState {
    int64_t time = 0;  ///< idle seconds
    int64_t exp = 0;   ///< stored and not yet claimed
};

/// Raised for every answer about the idle state, whoever asked.
DECLARE_EVENT(GUAJI_INFO_GUAJIPARACTICE_VIE, IdleState);
DECLARE_EVENT(FETCH_GUA_JI_GET_EXP_SUCCES);
