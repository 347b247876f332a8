#include "features/login/errorConsole/ErrorView.h"

#include "ui/basics/Stack.h"
#include "ui/lists/ScrollView.h"

namespace {

constexpr char SEPARATOR[] = "=================================";
constexpr float TEXT_WIDTH = 590;
constexpr float MAX_CONTENT_HEIGHT = 2000;
/// More lines than that height can show.
constexpr size_t MAX_PENDING = 200;
constexpr int COLLAPSED_OPACITY = 160;

}  // namespace

void ErrorView::build() {
    get("panel").setOpacity(150);
    content_ = place("list", ui::newScrollview()).setContent(make<Stack>(StackOptions{.gap = 4}));
    place("button", ui::newCustomButton("#common/arrowBtn11.png", [this] { toggle(); }));
    updateState(ERROR_CONSOLE_COLLAPSED);
}

void ErrorView::onErrorMsg(const std::string& text) {
    pending_.insert(pending_.end(), {SEPARATOR, text});
    while (pending_.size() > MAX_PENDING) pending_.pop_front();
    if (state_ == ERROR_CONSOLE_EXPANDED) createContent();
}

bool ErrorView::onTouchBegan(const Touch& touch) {
    if (state_ == ERROR_CONSOLE_COLLAPSED) return false;
    if (!letsThrough(touch.location)) return true;
    updateState(ERROR_CONSOLE_COLLAPSED);
    return false;
}

bool ErrorView::letsThrough(Vec2 point) {
    return !get("panel").hitTest(point);
}

void ErrorView::toggle() {
    if (state_ == ERROR_CONSOLE_EXPANDED) return close();
    updateState(ERROR_CONSOLE_EXPANDED);
}

void ErrorView::updateState(State state) {
    state_ = state;
    const bool expanded = state == ERROR_CONSOLE_EXPANDED;
    // Folded, it is only its arrow in the corner: it must not count as a window over all the others, which would
    // keep the back key from closing them and stand in front of every button of the screen.
    // Unfolded, a touch outside its texts folds it and goes on to what lies behind.
    setTouches(expanded ? Touches::Everywhere : Touches::None, true, [this](Vec2 point) { return letsThrough(point); });
    if (expanded) createContent();
    setShown({"panel", "list"}, expanded);
    get("button").setOpacity(expanded ? 255 : COLLAPSED_OPACITY);
}

void ErrorView::createContent() {
    for (std::string& text : std::exchange(pending_, {})) {
        content_->addItem(
            ui::newLabel(std::move(text), {.fontSize = 14, .color = ui::color::def1, .width = TEXT_WIDTH}));
    }
    while (content_->getHeight() > MAX_CONTENT_HEIGHT && content_->getChildrenCount() > 1) {
        content_->removeItem(*content_->getChildren().front());
    }
}
