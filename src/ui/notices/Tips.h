#pragma once

#include "ui/text/HtmlUtil.h"

namespace ui {

/// A short floating message in rich text. An empty text shows nothing.
void showTip(const Markup& markup);
void showTip(const Markup& markup, float seconds);
/// For something that this client lacks. A tap that opens a panel which nobody has says this by itself.
void showNotOpenTip();

}  // namespace ui
