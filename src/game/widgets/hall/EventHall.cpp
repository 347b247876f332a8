/*
 * Runs a window with a column of tabs beside a page area, and an optional header for dates and
 * rules. `build` makes the area first, because `placeColumn` hands it to the tab host that fills
 * it. `setMenu` later replaces only the column, by the same `placeColumn`, and decides which tab
 * stays chosen by comparing labels. A timer closes the hall when its condition ends.
 */
#include "game/widgets/hall/EventHall.h"

#include "base/Containers.h"
#include "runtime/util/Dates.h"
#include "ui/controls/Buttons.h"
#include "ui/windows/PanelReadsAhead.h"
#include "ui/windows/PanelsAhead.h"

namespace {

std::vector<std::string> labelsOf(const std::vector<Tab>& tabs) {
    std::vector<std::string> labels;
    labels.reserve(tabs.size());
    for (const Tab& tab : tabs) labels.push_back(tab.label);
    return labels;
}

}  // namespace

EventHall::EventHall(EventHallOptions options) : BasePanel({.layout = "EventHall"}), options_(std::move(options)) {}

// Static, so it needs only the options and no hall; the labels and the tab style are those that
// `placeColumn` uses.
std::unique_ptr<Node> EventHall::newTextsAside(const EventHallOptions& options) {
    auto parts = Node::create();
    parts->addChild(ui::newTitleAside(options.title));
    parts->addChild(ui::newTabBar({.labels = labelsOf(options.tabs), .style = ui::MENU_TABS}));
    return parts;
}

void EventHall::build() {
    setTitleTxt(options_.title);
    const bool header = options_.hasHeader;
    setShown({"headerInset"}, header);
    area_ = place(header ? "headedPage" : "page", ui::newNode());
    if (header) {
        // Blank until `setPeriod` brings the dates.
        setText("period", "");
        if (options_.rulesId > 0) place("rules", ui::newHelpButton(options_.rulesId));
    }
    placeColumn(options_.index);
    // Without `isOn` no timer starts, so `checkOn` can call it unasked.
    if (options_.isOn) every(1, &EventHall::checkOn);
}

void EventHall::placeColumn(std::optional<int> index) {
    // The old column goes before its successor is made; the area stays and is used again.
    ui::removeSelf(tabs_);
    tabs_ = place("tabs", Node::make<TabHost>(*area_, options_.tabs,
                                              TabHostOptions{.style = ui::MENU_TABS,
                                                             .tabSize = {},
                                                             .index = index,
                                                             .onSelect = options_.onSelect,
                                                             .badgeText = options_.badgeText,
                                                             .badgeCorner = options_.badgeCorner}));
    // Each tab's button opens the hall at its page, whose pictures are then decoded ahead while it is on screen.
    if (!options_.event) return;
    // Tabs count from 1, and the request names the same number that the button stands for.
    for (int tab = 1; tab <= tabs_->getTabCount(); ++tab)
        PanelsAhead::mayOpen(tabs_->getButtonAtIndex(tab), *options_.event, {.request = {.index = tab}});
}

void EventHall::setMenu(std::vector<Tab> tabs, std::optional<int> index) {
    // Both lists are copied before the tabs are replaced, as the old labels are needed to find the
    // shown tab again.
    const std::vector<std::string> before = labelsOf(options_.tabs), after = labelsOf(tabs);
    options_.tabs = std::move(tabs);
    // The same menu again is no reason to rebuild the page.
    if (before == after) return refreshBadges();
    const std::string* shown = nth(before, getSelectedIndex());
    // Found by label, since its place may have moved: with "B" shown out of A, B, C, a new menu B,
    // D finds it at offset 0, so tab 1 is chosen. If the label is gone or no tab was chosen,
    // `index` decides.
    const auto kept = shown ? std::ranges::find(after, *shown) : after.end();
    placeColumn(kept == after.end() ? index : std::optional(static_cast<int>(kept - after.begin()) + 1));
}

void EventHall::setPeriod(EventPeriod period) {
    setText("period", ui::eventPeriodText(period));
}

void EventHall::refreshBadges() {
    // Nothing to ask before the column is built.
    if (tabs_) tabs_->refreshBadges();
}

void EventHall::checkOn() {
    if (!options_.isOn()) close();
}

std::string ui::eventPeriodText(EventPeriod period) {
    return "活动时间：" + DateUtil::getTimeRange(period.start, period.end);
}
