/*
 * Shows an alert with a single button whose caption counts the seconds down. At the end the button
 * is clicked by code, so running out of time takes the same path as a tap.
 */
#include "ui/windows/WarnView.h"

#include "runtime/time/Deadline.h"
#include "ui/windows/AlertView.h"

namespace ui {

void showWarnView(Markup text, std::function<void()> action, int seconds) {
    const auto caption = [](int64_t left) { return fmt::format("确定({})", left); };
    auto& alert = createAlertView(
        {.desc = std::move(text), .btns = {{.label = "确定", .action = std::move(action), .face = newBlueButton}}});
    alert.forbidClosing();
    auto& button = alert.get<UIButton>("confirm");
    Deadline::of(alert).lasting(seconds,
                                {.onSecond = [&button, caption](int64_t left) { button.setString(caption(left)); },
                                 .onEnd =
                                     [&button, caption] {
                                         // The caption comes before the click, whose action may do
                                         // away with the alert and its button.
                                         button.setString(caption(0));
                                         button.simulateClick();
                                     }});
}

}  // namespace ui
