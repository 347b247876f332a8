/*
 * Turns the server's opening time into the offers' period and its texts, shared by the tabs that
 * show them. The clock is read anew at each call, so a result describes the moment of the call.
 */
#include "features/welfare/openingOffers/OpeningWindow.h"

#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "ui/text/CountDownLabel.h"
#include "ui/windows/BaseLayer.h"

namespace OpeningWindow {

Period firstThreeDays() {
    return {.start = gameGlobal().openedTime, .end = GameUtil::getEndTimeByDays(3)};
}

Markup highlight(const std::string& text) {
    return HtmlUtil::colored(text, ui::color::yellow);
}

std::string datesText(int64_t from, int64_t to) {
    return OpenServerGiftModel::formatYearMonthDay(from) + "-" + OpenServerGiftModel::formatYearMonthDay(to);
}

void placeTimeLeft(BaseLayer& view, Period period, const CountDownOptions& options) {
    const int64_t now = gameGlobal().serverTime;
    // The start is inclusive and the end exclusive: at exactly `period.end` the ended text shows,
    // so a count-down has at least one second to run.
    if (now < period.start) {
        view.setText("timeLeft", "未开启", ui::color::red);
    } else if (period.end <= now) {
        view.setText("timeLeft", "已结束", ui::color::red);
    } else {
        view.place("timeLeft", CountDownLabel::until(period.end, options));
    }
}

}  // namespace OpeningWindow
