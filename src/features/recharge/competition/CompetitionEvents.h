#pragma once

#include <cstdint>

#include "runtime/events/EventArgs.h"

/// A recharge list of this competition type was stored.
DECLARE_EVENT(FELSH_BAOJILAXI_RECHARGE_LIST, int64_t);
/// A comparison list of this competition type was stored.
DECLARE_EVENT(FELSH_BAOJILAXI_SHENCUI_LIST, int64_t);
/// The divine-suit conditions arrived, or one of them was claimed.
DECLARE_EVENT(UPDATE_TAOZHUANGLAIXI_LIST);
/// The whole-server suit reward status was stored.
DECLARE_EVENT(FELSH_QUANMING_JIANGLI);
