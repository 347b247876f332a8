#include "ui/notices/Tips.h"

#include "ui/notices/NotifyOnScreen.h"

namespace ui {

void showTip(const Markup& markup) {
    showTip(markup, ToastOptions().holdSeconds);
}

void showTip(const Markup& markup, float seconds) {
    if (!markup.empty()) NotifyOnScreen::add(markup, {.holdSeconds = seconds});
}

void showNotOpenTip() {
    showTip("该功能暂未开放");
}

}  // namespace ui
