#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Text.h"

/// The settings that turn a short seeded test into a long run.
inline std::string environment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

inline int64_t environment(const char* name, int64_t fallback) {
    return text::toInt(environment(name, "")).value_or(fallback);
}
