#include "ui/notices/Tips.h"

#include "ui/notices/NotifyOnScreen.h"

namespace ui {

namespace {
/// A tip says why something was refused or what came of it, in a line that the player has to read: the screen's
/// notices hold for 1.3 s, rise included, which leaves well under a second to read the words standing still.
constexpr float TIP_HOLD_SECONDS = 2.5f;
}  // namespace

void showTip(const Markup& markup) {
    showTip(markup, TIP_HOLD_SECONDS);
}

void showTip(const Markup& markup, float seconds) {
    if (!markup.empty()) NotifyOnScreen::add(markup, {.holdSeconds = seconds});
}

void showNotOpenTip() {
    showTip("该功能暂未开放");
}

}  // namespace ui
