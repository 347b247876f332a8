/*
 * Finds an id by exact, case-sensitive name in a table expanded from the same list as the enum, so
 * the two stay in step.
 */
#include "config/ActIconConstant.h"

#include <utility>

namespace ActIconConstant {
namespace {

constexpr std::pair<std::string_view, Id> NAMES[] = {
#define ACT_ICON(name, id) {#name, name},
#include "config/ActIcons.inc"
#undef ACT_ICON
};

}  // namespace

std::optional<Id> byName(std::string_view name) {
    for (const auto& [each, id] : NAMES) {
        if (each == name) return id;
    }
    return std::nullopt;
}

}  // namespace ActIconConstant
