#pragma once

#include "ui/tabs/TabBar.h"

class BaseLayer;

struct Tab {
    std::string label;
    std::function<std::unique_ptr<Node>()> page;
    std::function<bool()> badge;
    /// May refuse the tab, and say why.
    std::function<bool()> gate;
    bool visible = true;
};

struct TabHostOptions {
    TabStyle style = ui::TOP_TABS;
    Size tabSize;
    std::optional<int> index;  ///< the first tab shown, as an open request names it
    std::function<void(int index)> onSelect;
    std::string badgeText;  ///< what the red dots say; empty: plain dots
    ui::DotCorner badgeCorner = ui::DotCorner::TopRight;
};

/// A tab bar that builds the selected tab's page in an area and removes the one before.
class TabHost : public TabBar {
public:
    TabHost(Node& area, std::vector<Tab> tabs, TabHostOptions options);

    /// The page that is shown, if it is a `Page`.
    template <class Page = Node>
    Page* getPage() const {
        return dynamic_cast<Page*>(page_.get());
    }

protected:
    void onSelected(int index) override;

private:
    Handle<Node> area_;
    Handle<Node> page_;
    std::vector<Tab> tabs_;
};

namespace ui {

/// For `Tab::page`: constructs a `Page` from `args` each time.
template <class Page, class... Args>
std::function<std::unique_ptr<Node>()> pageOf(Args... args) {
    return [args...] { return std::make_unique<Page>(args...); };
}

/// Places the bar as "tabs" and the pages in the box "page" of the view's layout. A page without a size of its own
/// gets that of the box.
TabHost& placeTabs(BaseLayer& view, std::vector<Tab> tabs, TabHostOptions options = {});

}  // namespace ui
