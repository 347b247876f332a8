#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Containers.h"
#include "base/Signal.h"
#include "base/Singleton.h"
#include "runtime/events/EventArgs.h"

class Node;

/// The tabs of the hub "全民跨服", as open requests number them.
enum class CrossHubTab {
    CS_FAMILYBOSS = 1,
    CS_1V1,
    CROSS_FIGHTING,
    CROSS_GVG,
    CROSS_CONFLICT,
    CLIMB_TOWER,
    CS_SHENGLONG,
    CROSS_CONSUME,
};

/// The entry page of one mode in the hub.
struct CrossHubPage {
    /// Built afresh each time the tab is chosen, with the hub's open request.
    std::function<std::unique_ptr<Node>(const OpenCloseRequest& hubRequest)> create;
    /// Loaded before the page is built, for as long as it lives; when it cannot be loaded the tab stays empty.
    std::string atlas;
    /// Tried only when `atlas` cannot be loaded.
    std::string fallbackAtlas;
    /// The loose pictures that the page shows first of what the client knows now, decoded ahead while an opener of
    /// the hub is on screen when the page is the hub's first (`PanelRules::picturesAhead`).
    std::function<std::vector<std::string>()> picturesAhead;
    /// Whether the tab has a red dot; the mode calls `CrossHubTabs::refreshBadges` when it may have changed.
    std::function<bool()> badge;
};

/// The pages of the hub's tabs. Each mode adds its own from its `init`; a tab without a page is not shown.
class CrossHubTabs : public Singleton<CrossHubTabs> {
public:
    static void add(CrossHubTab tab, CrossHubPage page) { getInstance().pages_[tab] = std::move(page); }
    static void remove(CrossHubTab tab) { getInstance().pages_.erase(tab); }
    static const CrossHubPage* find(CrossHubTab tab) { return findIn(getInstance().pages_, tab); }
    /// Tells a hub on screen to ask the tabs' badges again.
    static void refreshBadges() { getInstance().badgesChanged.emit(); }

    /// A page of the dominate panel "称霸天下", after the devil island's, in the order added.
    static void addDominatePage(std::string label, CrossHubPage page) {
        getInstance().dominatePages_.emplace_back(std::move(label), std::move(page));
    }
    static const std::vector<std::pair<std::string, CrossHubPage>>& dominatePages() {
        return getInstance().dominatePages_;
    }

    /// The page that an open request shows the hub at: its tab, else the first; null where that tab has no page.
    static const CrossHubPage* findAt(const OpenCloseRequest& request) {
        return find(static_cast<CrossHubTab>(request.index.value_or(1)));
    }
    /// For the hub's rules (`PanelRules::atlasesAhead`, `picturesAhead`), which are made before the modes add their
    /// pages: the atlas of the page that the request shows, and the loose pictures that it shows first.
    static std::vector<std::string> atlasesAt(const OpenCloseRequest& request);
    static std::vector<std::string> picturesAt(const OpenCloseRequest& request);

    /// Loads the page's atlas, builds it and ties the atlas to it; null when no atlas can be loaded.
    static std::unique_ptr<Node> build(const CrossHubPage& page, const OpenCloseRequest& request);

    Signal<> badgesChanged;

private:
    std::map<CrossHubTab, CrossHubPage> pages_;
    std::vector<std::pair<std::string, CrossHubPage>> dominatePages_;
};
