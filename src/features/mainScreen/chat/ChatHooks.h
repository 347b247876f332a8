#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Singleton.h"
#include "runtime/Hook.h"

/// What broadcasts and their links ask of other features, which fill these in their `init`.
struct ChatHooks : HooksOf<ChatHooks> {
    /// The highest war-god contract that the role has bought.
    HOOK(getMaxQiYueHavenBuy, int64_t());
};
