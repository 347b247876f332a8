#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "ui/basics/Colors.h"

/// So many monsters of one kind are to be killed.
struct KillCondition {
    int64_t monsterType = 0;  ///< 0 stands for any
    int64_t totalNum = 0;
    int64_t dieNum = 0;

    bool isMet() const { return dieNum >= totalNum; }
    bool operator==(const KillCondition&) const = default;
};

/// Adds the kill to the first condition that it fits; false when there is none.
bool countKill(std::span<KillCondition> conditions, int64_t monsterType);
/// False for no conditions at all.
bool areAllMet(std::span<const KillCondition> conditions);

struct KillLineStyle {
    std::string caption = "击杀：";
    Color nameColor = ui::color::green;
};

/// Rich text, a line each: "击杀：山贼（3/5）", the count red until it is met. A `ScrollText` shows any number of them.
std::string killLines(std::span<const KillCondition> conditions, const KillLineStyle& style = {});
