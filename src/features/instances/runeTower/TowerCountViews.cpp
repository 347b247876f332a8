#include "features/instances/runeTower/TowerCountViews.h"

#include "base/Text.h"
#include "runtime/Helper.h"
#include "ui/text/CountDownLabel.h"
#include "ui/text/Labels.h"

void TowerStartCountView::build() {
    auto& number = place("number", ui::newLabelAtlas(text::number(seconds_), {"number/towernum.png"}));
    every(1, [this, &number] {
        if (seconds_ > 1) number.setString(text::number(--seconds_));
    });
}

void TowerEndCountView::build() {
    place("time", CountDownLabel::lasting(seconds_, {.prefix = "结束倒计时:", .format = Helper::int2minsec}));
}
