#include "ui/tabs/TabHost.h"

#include <memory>

#include "engine/Stage.h"
#include "engine/Texture.h"
#include "runtime/Hook.h"
#include "ui/windows/BaseLayer.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelsAhead.h"

namespace {

TabBarOptions barOptions(const std::vector<Tab>& tabs, TabHostOptions options) {
    TabBarOptions bar{.style = options.style,
                      .tabSize = options.tabSize,
                      .defaultSelected = options.index.value_or(1),
                      .onSelect = std::move(options.onSelect),
                      .gate = [tabs](int index) { return !tabs.at(index - 1).gate || tabs.at(index - 1).gate(); },
                      .badge = [tabs](int index) { return callHook(tabs.at(index - 1).badge); },
                      .badgeText = std::move(options.badgeText),
                      .badgeCorner = options.badgeCorner};
    for (const Tab& tab : tabs) bar.labels.push_back(tab.label);
    return bar;
}

// A panel waits off the screen for its pictures, but its tabs choose their pages once it is on it. A page whose own
// pictures are not decoded yet stays hidden until they are, rather than showing without them for some frames; but for
// a few small ones (its goods' icons), which the frame that first draws it decodes itself.
void holdUntilDecoded(Node& page) {
    Stage& stage = Stage::getInstance();
    if (!stage.decodesInBackground()) return;
    if (!stage.decodeWaitedFor(page, nullptr, [held = Handle<Node>(page)] {
            if (held) held->setVisible(true);
        })) {
        return;
    }
    page.setVisible(false);
    // The panel waited at its tap as much as one held off the screen: its pictures go before the smaller panels' in
    // the room ahead from now on.
    for (PanelSlot* slot : PanelRegistry::all()) {
        if (slot->getNode() && page.isWithin(*slot->getNode())) PanelsAhead::waited(*slot);
    }
}

}  // namespace

TabHost::TabHost(Node& area, std::vector<Tab> tabs, TabHostOptions options)
    : TabBar(barOptions(tabs, std::move(options))), area_(area), tabs_(std::move(tabs)) {
    for (int index = 1; const Tab& tab : tabs_) setTabVisible(index++, tab.visible);
}

void TabHost::onSelected(int index) {
    ui::removeSelf(page_);
    auto page = callHook(tabs_.at(index - 1).page);
    if (!page) return;
    if (page->getContentSize().empty()) page->setContentSize(area_->getContentSize());
    page_ = ui::addChild(*area_, std::move(page), {}, anchor::BOTTOM_LEFT);
    holdUntilDecoded(*page_);
}

TabHost& ui::placeTabs(BaseLayer& view, std::vector<Tab> tabs, TabHostOptions options) {
    Node& area = view.place("page", newNode());
    return view.place("tabs", Node::make<TabHost>(area, std::move(tabs), std::move(options)));
}
