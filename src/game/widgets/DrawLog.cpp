/*
 * Shows lucky-draw results as coloured lines in a popup. Opening it builds a scroll view around a
 * list of limited height and keeps just a handle to that list, which belongs to the popup. A reply
 * is walked backwards, so its oldest draw is written first, and each draw becomes one line of
 * markup. Draws added while no popup is open are dropped.
 */
#include "game/widgets/DrawLog.h"

#include <fmt/format.h>

#include "runtime/util/Dates.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/LabelContentUtil.h"
#include "ui/lists/ScrollView.h"
#include "ui/text/HtmlLabel.h"
#include "ui/windows/BaseLayer.h"
#include "ui/windows/NoThroughLayer.h"

namespace {

/// How far the lines may run below the area, in its heights, before the oldest go.
constexpr float LOG_MOST_AREAS = 3;
constexpr int64_t BIG_PRIZE = 100;
constexpr int LOG_FONT_SIZE = 18;
constexpr const char* LOG_NAME_COLOR = "#1eff00";
constexpr const char* LOG_BIG_COLOR = "#eeae15";
constexpr const char* LOG_SMALL_COLOR = "#4ea8dc";
constexpr const char* LOG_TEXT_COLOR = "#b6a783";

Markup logLine(int64_t time, const std::string& roleName, int64_t diamonds) {
    const auto plain = [](const HtmlUtil::Content& words) {
        return HtmlUtil::font(words, LOG_TEXT_COLOR, LOG_FONT_SIZE);
    };
    const DateRecord date = DateUtil::getDate(time);
    // Two digits each, so 5 March at 9:07 reads "03-05 09:07"; the spaces at the end part it from
    // the name.
    const std::string when = fmt::format("{:02}-{:02} {:02}:{:02}  ", date.month, date.day, date.hour, date.min);
    // The limit itself counts as big: 100 gets the gold colour, 99 the blue one.
    const char* amountColor = diamonds >= BIG_PRIZE ? LOG_BIG_COLOR : LOG_SMALL_COLOR;
    return plain(when) + HtmlUtil::font(roleName, LOG_NAME_COLOR, LOG_FONT_SIZE) + plain("抽到了") +
           HtmlUtil::font(diamonds, amountColor, LOG_FONT_SIZE) + plain("钻石");
}

}  // namespace

void DrawLog::open(BaseLayer& host, const DrawLogOptions& options) {
    auto popup = ui::newNoThroughLayer({.outclose = true, .layout = options.layout});
    auto& area = popup->place("area", ui::newScrollview());
    auto& lines = area.setContent(Node::make<LabelContentUtil>());
    lines.setSize(area.getContentSize());
    // An area 200 high lets the list grow to 600.
    lines.setMaxHeight(LOG_MOST_AREAS * area.getContentSize().height);
    lines_ = lines;
    auto& shown = host.place("logPopupAt", std::move(popup));
    if (options.closeButton)
        shown.place("close", ui::newSmalCloseButton([handle = Handle<Node>(shown)] { ui::removeSelf(handle); }));
}

void DrawLog::addLine(int64_t time, const std::string& roleName, int64_t diamonds) {
    if (!lines_) return;
    lines_->addNode(
        ui::newHtmlLabel(logLine(time, roleName, diamonds), {.width = lines_->getWidth(), .fontSize = LOG_FONT_SIZE}));
}
