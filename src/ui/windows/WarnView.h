#pragma once

#include <functional>
#include <string>

namespace ui {

/// A warning that cannot be declined. `action` runs when the player confirms it or its seconds have run out.
void showWarnView(std::string text, std::function<void()> action, int seconds);

}  // namespace ui
