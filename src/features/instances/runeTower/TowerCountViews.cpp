#include "features/instances/runeTower/TowerCountViews.h"

#include "base/Text.h"
#include "runtime/Helper.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/text/CountDownLabel.h"
#include "ui/text/Labels.h"

void TowerStartCountView::build() {
    auto& number = place("number", ui::newLabelAtlas("", {"number/towernum.png"}));
    // It stands in the middle of the screen, over the role; the line that says the role fights by itself makes way.
    ScreenRoom::getInstance().hold(*this, {.rank = RoomRank::Offer, .keepsItsPlace = true});
    addEnterListener([] { ScreenRoom::getInstance().moved(); });
    // It rests on 1 until the tower starts.
    Deadline::of(*this).lasting(static_cast<double>(seconds_),
                                {.onSecond = [&number](int64_t left) { number.setString(text::number(left)); }});
}

void TowerEndCountView::build() {
    place("time", CountDownLabel::lasting(seconds_, {.prefix = "结束倒计时:", .format = Helper::int2minsec}));
}
