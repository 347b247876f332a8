#pragma once

#include <string>

namespace ui {

/// A short floating message in rich text: escape what a player wrote. An empty text shows nothing.
void showTip(const std::string& markup);
void showTip(const std::string& markup, float seconds);
/// For something that this client lacks. A tap that opens a panel which nobody has says this by itself.
void showNotOpenTip();

}  // namespace ui
