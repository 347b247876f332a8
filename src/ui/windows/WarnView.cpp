#include "ui/windows/WarnView.h"

#include "runtime/time/Deadline.h"
#include "ui/windows/AlertView.h"

namespace ui {

void showWarnView(Markup text, std::function<void()> action, int seconds) {
    const auto caption = [](int left) { return fmt::format("确定({})", left); };
    auto& alert = createAlertView({.desc = std::move(text)});
    std::vector<ButtonPtr> buttons;
    UIButton& button = *buttons.emplace_back(newBlueButton(caption(seconds), std::move(action)));
    alert.addCustomButton(std::move(buttons));
    alert.forbidClosing();
    Deadline::of(alert).lasting(seconds,
                                {.onSecond = [&button, caption](int64_t left) { button.setString(caption(left)); },
                                 .onEnd =
                                     [&button, caption] {
                                         button.setString(caption(0));
                                         button.simulateClick();
                                     }});
}

}  // namespace ui
