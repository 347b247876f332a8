#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Singleton.h"
#include "runtime/Hook.h"

/// What broadcasts and their links ask of other features, which fill these in their `init`.
struct ChatHooks : Singleton<ChatHooks> {
    /// The highest war-god contract that the role has bought.
    std::function<int64_t()> getMaxQiYueHavenBuy;
    std::function<std::string(int64_t rankingId)> getRankingNameById;
};
