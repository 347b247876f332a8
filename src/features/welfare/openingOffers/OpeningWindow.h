#pragma once

#include <cstdint>
#include <string>

#include "ui/text/HtmlUtil.h"

class BaseLayer;
struct CountDownOptions;

/// The first three days of a new server, in which its opening offers run.
namespace OpeningWindow {

struct Period {
    int64_t start = 0;  ///< the server's opening
    int64_t end = 0;    ///< the server's midnight that ends its third day
};

Period firstThreeDays();
/// "2019年03月07日-2019年03月09日", of the server's calendar.
std::string datesText(int64_t from, int64_t to);
/// A word of an offer that stands out.
Markup highlight(const std::string& text);
/// Puts "未开启", "已结束" or the count-down to the end into `timeLeft`.
void placeTimeLeft(BaseLayer& view, Period period, const CountDownOptions& options);

}  // namespace OpeningWindow
