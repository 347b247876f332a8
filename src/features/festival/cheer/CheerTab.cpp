#include "features/festival/cheer/CheerTab.h"

#include "features/festival/cheer/HolidayCheerModel.h"
#include "runtime/util/Dates.h"

HolidayCheerModel& CheerTab::model() {
    return HolidayCheerModel::getInstance();
}

void CheerTab::showRules(int64_t start, int64_t end, const std::string& depict) {
    setHtml("period", HtmlUtil::font(DateUtil::getTimeRange(start, end), "#00ff00", 20));
    // The rules are the server's own rich text, as the event's info record carries it.
    setHtml("rules", HtmlUtil::fromServer(depict));
}
