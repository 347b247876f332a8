#include "ui/windows/FullWindows.h"

#include <ranges>
#include <vector>

#include "base/Lifetime.h"
#include "runtime/screen/PanelManager.h"
#include "ui/windows/BasePanel.h"

void ui::closeFullWindows() {
    std::vector<Handle<Node>> full;
    for (Node* panel : PanelManager::views() | std::views::reverse) {
        const auto* window = dynamic_cast<const BasePanel*>(panel);
        if (window && window->fillsTheWindow() && !window->staysOverMapChange()) full.emplace_back(*panel);
    }
    // Held by handles, since a panel that closes may take another with it.
    for (const Handle<Node>& panel : full) PanelManager::popView(panel.get());
}
