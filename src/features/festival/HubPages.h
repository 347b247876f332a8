#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/Singleton.h"
#include "runtime/events/EventType.h"
#include "ui/windows/BaseLayer.h"

/// The pictures and settings that a holiday activity's row hands to its page unchanged.
struct HubPageArt {
    /// The title bar along the page's top edge.
    std::string barRes{};
    std::string bgRes{};
    /// The caption of a page's link button, and the event it dispatches.
    std::string btnName{};
    std::optional<EventType> linkEvent{};
};

/// What the hub hands to a page that it creates.
struct TabPageOptions {
    /// The tab's place in the hub's list, from 1; not the activity's id.
    int index = 1;
    Size size{738, 409};
    std::optional<HubPageArt> ext_param{};
};

/// One holiday activity as the hub knows it: the page to show and the request that fills it.
struct HubPageRow {
    std::function<std::unique_ptr<Node>(const TabPageOptions&)> object;
    /// Sent each time the tab is chosen, after the page is shown; empty for pages that need none.
    std::function<void()> dataRequest{};
    std::optional<HubPageArt> ext_param{};
};

/// The holiday hub's rows, by activity id. Each page's feature adds its own rows in its `init`; the hub only reads.
class HubPages : public Singleton<HubPages> {
public:
    static void add(int64_t activityId, HubPageRow row);
    static const HubPageRow* find(int64_t activityId);

private:
    std::map<int64_t, HubPageRow> rows_;
};

/// A page of the holiday hub: the size of the content area, the activity's background and its title bar along the top.
/// A page listens only while it is on the screen, so that a reply after a switch of tabs reaches only the model.
class HubPage : public BaseLayer {
public:
    HubPage(const TabPageOptions& options, LayerOptions layer);

protected:
    void build() override;
    /// The page's own content, after the background and the bar.
    virtual void buildPage() = 0;

    const TabPageOptions& options() const { return options_; }

private:
    TabPageOptions options_;
};

namespace ui {
/// For `HubPageRow::object`: constructs a `Page` from the options each time.
template <class Page>
std::function<std::unique_ptr<Node>(const TabPageOptions&)> hubPageOf() {
    return [](const TabPageOptions& options) { return std::make_unique<Page>(options); };
}
}  // namespace ui
