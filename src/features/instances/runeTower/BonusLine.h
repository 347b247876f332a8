#pragma once

#include "base/Text.h"
#include "ui/text/MultiLabel.h"

/// "血量:2000 → 4000 ↑": what one attribute of the tower's bonus grows to with a floor.
inline std::unique_ptr<MultiLabel> newBonusLine(const std::string& label, int64_t before, int64_t after,
                                                Color beforeColor) {
    return ui::newMultiLabel({{label + ":"},
                              {text::number(before), beforeColor},
                              {.picture = "#runeTower/smallArrow.png"},
                              {text::number(after), ui::color::green},
                              {.picture = "#common/dpsup.png"}},
                             {.fontSize = 20, .gap = 8});
}
