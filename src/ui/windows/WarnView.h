#pragma once

#include <functional>
#include "ui/text/HtmlUtil.h"

namespace ui {

/// A warning that cannot be declined. `action` runs when the player confirms it or its seconds have run out.
void showWarnView(Markup text, std::function<void()> action, int seconds);

}  // namespace ui
