/*
 * Hides full-window panels that lie wholly behind another visible one, and shows them again once
 * nothing covers them. It works through the panel stack from the top and remembers what it hid, so
 * a panel hidden by other code is not brought back.
 */
#include "ui/windows/CoveredPanels.h"

#include <algorithm>
#include <vector>

#include "base/Lifetime.h"
#include "base/Singleton.h"
#include "runtime/screen/PanelManager.h"
#include "ui/windows/BasePanel.h"

namespace CoveredPanels {
namespace {

/// The panels that the rule hid.
struct Hidden : Singleton<Hidden> {
    std::vector<Handle<Node>> panels;
};

bool fillsTheWindow(const Node& panel) {
    const auto* window = dynamic_cast<const BasePanel*>(&panel);
    return window && window->fillsTheWindow();
}

}  // namespace

void apply(const Node* leaving) {
    auto& hidden = Hidden::getInstance().panels;
    std::erase_if(hidden, [leaving](const Handle<Node>& panel) { return !panel || panel.get() == leaving; });
    // From the top down: each full-window panel is covered by one above it that is seen and holds its frame.
    std::vector<Rect> over;
    const std::vector<Node*> panels = PanelManager::views();
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        Node* panel = *it;
        if (!panel || panel == leaving || !panel->isOnScreen() || !fillsTheWindow(*panel)) continue;
        const Rect box = panel->getWorldBox();
        // One panel above must contain the whole box; two that cover it just together do not
        // count.
        const bool covered = std::ranges::any_of(over, [&box](const Rect& above) { return above.contains(box); });
        const auto ours = std::ranges::find(hidden, panel, [](const Handle<Node>& each) { return each.get(); });
        if (covered && panel->isVisible()) {
            panel->setVisible(false);
            hidden.emplace_back(*panel);
        } else if (!covered && ours != hidden.end()) {
            hidden.erase(ours);
            panel->setVisible(true);
        }
        // Hidden panels are no cover. With A, B and C of equal size, C on top hides both; when C
        // leaves, B is shown and A stays hidden behind it.
        if (panel->isVisible()) over.push_back(box);
    }
}

}  // namespace CoveredPanels
