#pragma once

#include <cmath>
#include <cstdint>

#include "tables/hunqiBasic.h"
#include "tables/hunqiVO.h"

/// How a soul artifact takes its element, and what that does to its effect and its combat power. The client's panels
/// and the local server both decide it here, so that what a tip says an element adds is what the role gains.
namespace soulArtifactElements {

/// The one settings row of the soul artifacts.
constexpr int64_t SETTINGS_ROW = 3;

enum class Rating { Optimal, Worst, Neither };

inline gameconfig::hunqiBasicRow settings() {
    return gameconfig::hunqiBasic().find(SETTINGS_ROW).value_or(gameconfig::hunqiBasicRow());
}

/// A type whose best or worst element is 0 (every shipped type) has none: each element is then neither.
inline Rating ratingOf(int64_t typeId, int64_t element) {
    const auto row = gameconfig::hunqiVO().find(typeId);
    if (row && row->optimal_wx() != 0 && element == row->optimal_wx()) return Rating::Optimal;
    if (row && row->worst_wx() != 0 && element == row->worst_wx()) return Rating::Worst;
    return Rating::Neither;
}

/// What the element adds to `value` (an effect or a combat power), a minus for a loss: the best element adds
/// ⌈value × (`optimal_add` ÷ 100 − 1)⌉, the worst takes ⌈value × (1 − `worst_add` ÷ 100)⌉, any other adds
/// ⌈value × (`general_add` ÷ 100 − 1)⌉, nothing with the shipped 100. Reckoned in double precision, as the tip has it:
/// 10 % of 15550 is 1556, the product lying a hair above 1555.
inline int64_t bonusOf(Rating rating, int64_t value) {
    const auto basic = settings();
    const double whole = static_cast<double>(value);
    switch (rating) {
        case Rating::Optimal: return static_cast<int64_t>(std::ceil(whole * (basic.optimal_add() / 100.0 - 1)));
        case Rating::Worst: return -static_cast<int64_t>(std::ceil(whole * (1 - basic.worst_add() / 100.0)));
        case Rating::Neither: return static_cast<int64_t>(std::ceil(whole * (basic.general_add() / 100.0 - 1)));
    }
    return 0;
}

}  // namespace soulArtifactElements
