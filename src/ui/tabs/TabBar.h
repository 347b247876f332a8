#pragma once

#include <optional>

#include "ui/basics/RedPoint.h"
#include "ui/basics/Stack.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/ScrollView.h"

struct TabStyle {
    ui::Direction direction;
    Size size;
    float gap;
    const char* offPicture;
    const char* onPicture;
    int fontSize = ui::FONT_SIZE;
    bool upright = false;  ///< the caption runs downwards
    Color onColor = ui::color::caption;
    Color offColor = ui::color::brown2;
};

namespace ui {
/// A row above a page.
inline constexpr TabStyle TOP_TABS{Direction::Horizontal, {120, 44}, 4, "#common/tab1_1.png", "#common/tab1_2.png"};
/// A menu down the left of a page.
inline constexpr TabStyle MENU_TABS{Direction::Vertical, {170, 56}, 4, "#common/tab3_1.png", "#common/tab3_2.png"};
/// Narrow tabs that hang on a window's edge.
inline constexpr TabStyle SIDE_TABS{Direction::Vertical, {57, 86}, 4, "#common/n3.png", "#common/n4.png", 22, true};
/// Tabs of a panel's own pictures, the chosen one told by its picture alone.
constexpr TabStyle pictureTabs(Direction direction, Size size, float gap, const char* offPicture, const char* onPicture,
                               int fontSize = FONT_SIZE) {
    return {direction, size, gap, offPicture, onPicture, fontSize, false, color::caption, color::caption};
}
}  // namespace ui

struct TabBarOptions {
    /// Words, or pictures of words.
    std::vector<std::string> labels;
    TabStyle style = ui::TOP_TABS;
    Size tabSize;  ///< empty: the style's
    /// Reported once, when the bar is on screen. If it is no tab or is refused, the first that is allowed stands in.
    /// None: no tab is chosen until one is tapped or set.
    std::optional<int> defaultSelected = 1;
    std::function<void(int index)> onSelect;
    /// May refuse a tab, and say why.
    std::function<bool(int index)> gate;
    /// Whether a tab has a red dot; asked by `refreshBadges` and after each selection.
    std::function<bool(int index)> badge;
    /// What each red dot says, such as "N"; empty: a plain dot.
    std::string badgeText;
    /// Where on its tab each red dot sits.
    ui::DotCorner badgeCorner = ui::DotCorner::TopRight;
};

/// Tabs, counted from 1, of which one is selected. Anchored at its top left; it is as large as its tabs unless it is
/// given a size, within which they scroll.
class TabBar : public ScrollView {
public:
    explicit TabBar(TabBarOptions options);
    /// The bars that are shown below `root`, outer ones first.
    static std::vector<TabBar*> findAll(Node& root);

    TabBar& onButtonSelectChanged(std::function<void(int index)> handler);
    /// As a tap does: asks the gate, and reports a change. False when the tab was refused.
    bool select(int index);
    /// Without the gate or a report.
    void setSelectedIndex(int index);
    int getSelectedIndex() const { return selected_; }

    int getTabCount() const { return static_cast<int>(buttons_.size()); }
    UIButton& getButtonAtIndex(int index) const { return *buttons_.at(index - 1); }
    /// Replaces the tabs. The selection stays if it can; otherwise the default is chosen and reported again.
    void setLabels(const std::vector<std::string>& labels);
    /// A hidden tab keeps its number.
    void setTabVisible(int index, bool visible);
    bool isTabVisible(int index) const;
    void refreshBadges();

protected:
    void onEnter() override { reportDefault(); }
    void onChildResize() override;
    /// Runs before the handler.
    virtual void onSelected(int /*index*/) {}

private:
    void addTab(const std::string& label);
    void reportDefault();

    TabBarOptions options_;
    std::vector<UIButton*> buttons_;
    Size naturalSize_;
    int selected_ = 0;
    bool reportDue_ = false;
    Stack* strip_ = nullptr;
};

namespace ui {
std::unique_ptr<TabBar> newTabBar(TabBarOptions options);
/// A tab bar in the menu style.
std::unique_ptr<TabBar> newTitleFrame(TabBarOptions options);
}  // namespace ui
