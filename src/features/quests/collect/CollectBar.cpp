/*
 * Runs one tween over the given seconds that moves bar, marker and percentage together.
 */
#include "features/quests/collect/CollectBar.h"

#include "engine/Action.h"
#include "ui/controls/ProgressBar.h"

void CollectBar::build() {
    auto& bar = place("bar", ui::newProgress({.bar = "#common/tiao.png"}));
    auto& marker = setPicture("marker", "#common/jdtw.png");
    auto& percent = setText("percent", "0%");
    runAction(act::tween(seconds_, [&bar, &marker, &percent](float fraction) {
        bar.setPercentage(100 * fraction);
        // Offset from the bar's middle: 0 gives minus half the width, 0.5 the middle, 1 plus half.
        marker.setPositionX(bar.getPositionX() + bar.getWidth() * (fraction - 0.5f));
        percent.setString(fmt::format("{}%", static_cast<int>(100 * fraction)));
    }));
}
