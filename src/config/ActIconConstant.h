#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr int ICON_STATUS_ON = 1;

/// The ids by which the server switches activities on and off.
namespace ActIconConstant {
enum Id : int64_t {
#define ACT_ICON(name, id) name = (id),
#include "config/ActIcons.inc"
#undef ACT_ICON
};

/// The switch of that name ("SEVENDAY_ACTIVITY"), if there is one.
std::optional<Id> byName(std::string_view name);
}  // namespace ActIconConstant
