/*
 * Keeps a scrolling strip of tab buttons of which at most one is selected, with 0 for none. Taps
 * and the search for a default go through select(), which marks the tab and then runs
 * onSelected(), the handler and the badge refresh, while setSelectedIndex() changes the marking
 * alone. Entering the screen ends in reportDefault(), as does changing the labels or a tab's
 * visibility while on screen, so a bar left without a selection looks for one again.
 */
#include "ui/tabs/TabBar.h"

#include "ui/basics/RedPoint.h"
#include "ui/controls/Buttons.h"

namespace {

constexpr float UPRIGHT_MARGIN = 8;

/// Wraps the caption after every character, in a font small enough to fit.
void standUpright(UIButton& button) {
    Label& label = button.getLabel();
    TextStyle style = label.getStyle();
    style.align = TextAlign::Center;
    style.lineSpacing = -3;
    // Starts one above the style's size because the body lowers it before use. At SIDE_TABS' own
    // size it tries 22 in a width of 26, then 21 in 25, until the caption is at most 86 - 8 = 78
    // high; 12 is the last size tried, whether it fits or not.
    for (style.fontSize += 1; style.fontSize > 12;) {
        style.width = --style.fontSize + 4;
        label.setStyle(style);
        if (label.getHeight() <= button.getHeight() - UPRIGHT_MARGIN) break;
    }
    label.setScale(1);
}

}  // namespace

TabBar::TabBar(TabBarOptions options)
    : ScrollView({.direction = options.style.direction}), options_(std::move(options)) {
    setAnchorPoint(anchor::TOP_LEFT);
    strip_ = &setContent(make<Stack>(StackOptions{.direction = options_.style.direction, .gap = options_.style.gap}));
    setLabels(options_.labels);
}

std::vector<TabBar*> TabBar::findAll(Node& root) {
    std::vector<TabBar*> bars;
    root.forEachNode([&bars](Node& node) {
        if (auto* bar = dynamic_cast<TabBar*>(&node); bar && bar->isShown()) bars.push_back(bar);
    });
    return bars;
}

TabBar& TabBar::onButtonSelectChanged(std::function<void(int)> handler) {
    options_.onSelect = std::move(handler);
    // An empty handler leaves the report due, since the flag is cleared only when there is someone
    // to tell.
    if (options_.onSelect && std::exchange(reportDue_, false)) options_.onSelect(selected_);
    return *this;
}

bool TabBar::select(int index) {
    // The current tab counts as accepted without a second report; 0 is no tab, so it gives false.
    if (index == selected_) return index > 0;
    // Visibility is tested first, so the gate is asked only about numbers that exist.
    if (!isTabVisible(index) || (options_.gate && !options_.gate(index))) return false;
    setSelectedIndex(index);
    onSelected(index);
    // A handler that is set later still hears of it.
    reportDue_ = !options_.onSelect;
    // The copy stays alive if the handler sets another one while it runs. It may also remove the
    // bar, hence the test below.
    if (const auto handler = options_.onSelect) handler(index);
    if (!isRemoved()) refreshBadges();
    return true;
}

void TabBar::setSelectedIndex(int index) {
    // A missing or hidden tab becomes 0, which matches no button below and so marks none.
    selected_ = isTabVisible(index) ? index : 0;
    for (int i = 1; UIButton * button : buttons_) {
        const bool on = i++ == selected_;
        button->changeBtnImg({on ? options_.style.onPicture : options_.style.offPicture});
        button->setTextColor(on ? options_.style.onColor : options_.style.offColor);
        if (on) reveal(*button);
    }
}

void TabBar::setLabels(const std::vector<std::string>& labels) {
    const float offset = getOffset();
    strip_->clear();
    buttons_.clear();
    for (const auto& label : labels) addTab(label);
    // Restored before the selection, whose reveal() may still move the strip.
    scrollTo(offset);
    setSelectedIndex(selected_);
    if (isOnScreen()) reportDefault();
}

void TabBar::addTab(const std::string& label) {
    const int index = getTabCount() + 1;
    auto& button =
        strip_->addItem(ui::newButton({.caption = label,
                                       .size = options_.tabSize.empty() ? options_.style.size : options_.tabSize,
                                       .fontSize = options_.style.fontSize,
                                       .shrinksWhenPressed = false,
                                       .onClick = [this, index] { select(index); }}));
    button.setName("tab" + std::to_string(index));
    if (options_.style.upright) standUpright(button);
    buttons_.push_back(&button);
}

void TabBar::setTabVisible(int index, bool visible) {
    getButtonAtIndex(index).setVisible(visible);
    strip_->arrange();
    if (!visible && index == selected_) setSelectedIndex(0);
    if (isOnScreen()) reportDefault();
}

bool TabBar::isTabVisible(int index) const {
    return index >= 1 && index <= getTabCount() && getButtonAtIndex(index).isVisible();
}

void TabBar::refreshBadges() {
    if (!options_.badge) return;
    for (int index = 1; index <= getTabCount(); ++index)
        ui::setRedPoint(getButtonAtIndex(index), options_.badge(index), options_.badgeText, options_.badgeCorner);
}

void TabBar::onChildResize() {
    // A side that nobody has set follows the tabs.
    const Size before = std::exchange(naturalSize_, getContainer().getContentSize());
    // A side equal to its former natural size counts as unset: when the tabs grow from 244 to 368,
    // a width of 244 becomes 368, but 300 stays.
    setContentSize(getWidth() == before.width ? naturalSize_.width : getWidth(),
                   getHeight() == before.height ? naturalSize_.height : getHeight());
    ScrollView::onChildResize();
}

void TabBar::reportDefault() {
    refreshBadges();
    if (selected_ > 0 || !options_.defaultSelected || select(*options_.defaultSelected)) return;
    for (int index = 1; index <= getTabCount(); ++index) {
        // The default was refused just above, so its gate is not asked again. If the others refuse
        // too, the selection stays 0.
        if (index != *options_.defaultSelected && select(index)) return;
    }
}

namespace ui {

std::unique_ptr<TabBar> newTabBar(TabBarOptions options) {
    return Node::make<TabBar>(std::move(options));
}

std::unique_ptr<TabBar> newTitleFrame(TabBarOptions options) {
    options.style = MENU_TABS;
    return newTabBar(std::move(options));
}

}  // namespace ui
