/*
 * Builds the panel that ends a fight from its options: the page for a win or a loss, the parts
 * that have content, and the button to leave. With a time limit, a countdown rewrites the button's
 * caption and leaves at its end. Button and countdown share one way out, which runs the caller's
 * callback or, without one, closes the panel.
 */
#include "game/widgets/ResultPanel.h"

#include <fmt/format.h>

#include "game/widgets/goods/RewardStrip.h"
#include "ui/basics/Stack.h"

namespace {

constexpr uint8_t VEIL_OPACITY = 153;
constexpr float REWARD_SCALE = 0.75f;
constexpr int REWARD_COLUMNS = 5;

ResultPanelOptions optionsOf(const OpenCloseRequest& request) {
    // The pointer form of `any_cast` gives null instead of throwing when the request carries
    // another type or nothing; the defaults then apply.
    const auto* options = std::any_cast<ResultPanelOptions>(&request.options);
    return options ? *options : ResultPanelOptions{};
}

}  // namespace

ResultPanel::ResultPanel(ResultPanelOptions options)
    : BaseLayer({.layout = options.layout, .touches = Touches::Everywhere}), options_(std::move(options)) {}

ResultPanel::ResultPanel(const OpenCloseRequest& request) : ResultPanel(optionsOf(request)) {}

void ResultPanel::build() {
    ui::dimScreenBehind(*this, VEIL_OPACITY);
    // Picks a page such as "ResultPanel.win". `page()` looks it up by the name "page", so a
    // derived view can add to it only after this.
    auto& shown = place("page", ui::newView(fmt::format("{}.{}", options_.layout, options_.isWin ? "win" : "loss")));
    if (!options_.message.empty()) shown.setText("message", options_.message);
    if (!options_.lines.empty()) {
        auto& lines = shown.place("lines", ui::newColumn(10));
        for (const ResultLine& line : options_.lines)
            lines.addItem(ui::newMultiLabel({{line.caption}, {line.value, ui::color::green}}));
    }
    if (!options_.rewards.empty())
        shown.place("rewards",
                    ui::newRewardStrip(options_.rewards, {.scale = REWARD_SCALE, .columns = REWARD_COLUMNS}));
    addLeaveButton(shown);
}

void ResultPanel::addLeaveButton(BaseLayer& shown) {
    auto& button = shown.place("leaveBtn", ui::newYellow2Button(options_.leaveCaption, [this] { leave(); }));
    if (!options_.leaveIn) return;
    // A negative limit counts as 0.
    const int64_t seconds = std::max<int64_t>(*options_.leaveIn, 0);
    const auto caption = [this](int64_t left) { return fmt::format("{}({})", options_.leaveCaption, left); };
    leaving_.lasting(static_cast<double>(seconds),
                     {.onSecond = [&button, caption](int64_t left) { button.setString(caption(left)); },
                      .onEnd = [this] { leaveUntilGone(); }});
}

void ResultPanel::leaveUntilGone() {
    // A request to leave an instance may go unanswered, so it is asked again each second while the panel stands.
    leave();
    every(1, [this] { leave(); });
}

void ResultPanel::leave() {
    // Ends the countdown, so that after a tap it does not leave a second time. With `onLeave` set,
    // the panel is not closed here; that is up to the callback.
    leaving_.stop();
    if (options_.onLeave) return options_.onLeave();
    close();
}
