#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "ui/basics/Colors.h"
#include "ui/text/HtmlUtil.h"

/// One kind of monster to kill in an instance, and how many of it have been killed.
struct MonsterProgress {
    int64_t monsterType = 0;  ///< 0 stands for any
    int64_t totalNum = 0;
    int64_t dieNum = 0;

    bool isMet() const { return dieNum >= totalNum; }
    bool operator==(const MonsterProgress&) const = default;
};

/// Adds the kill to the first condition that it fits; false when there is none.
bool countKill(std::span<MonsterProgress> conditions, int64_t monsterType);
/// False for no conditions at all.
bool areAllMet(std::span<const MonsterProgress> conditions);

struct KillLineStyle {
    Markup caption = "击杀：";
    Color nameColor = ui::color::green;
    /// Around the count.
    std::pair<const char*, const char*> brackets{"（", "）"};
};

/// Rich text, a line each: "击杀：山贼（3/5）", the count red until it is met. A `ScrollText` shows any number of them.
Markup killLines(std::span<const MonsterProgress> conditions, const KillLineStyle& style = {});
