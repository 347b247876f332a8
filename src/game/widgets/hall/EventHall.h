#pragma once

#include <optional>

#include "runtime/events/EventType.h"
#include "ui/tabs/TabHost.h"
#include "ui/windows/BasePanel.h"

/// The first and the last second of an event, on the server's clock.
struct EventPeriod {
    int64_t start = 0;
    int64_t end = 0;
};

struct EventHallOptions {
    std::string title;
    /// The column down the left, often from a menu that the server sends; `setMenu` replaces it.
    std::vector<Tab> tabs;
    std::optional<int> index;  ///< the first tab shown, as an open request names it
    std::function<void(int index)> onSelect;
    std::string badgeText;  ///< what the tabs' red dots say, such as "N"; empty: plain dots
    ui::DotCorner badgeCorner = ui::DotCorner::TopRight;  ///< where on its tab each red dot sits
    /// With it, a header above the page shows "活动时间", the event's dates, which `setPeriod` sets later. It counts
    /// nothing down: an event lasts days, and its dates say when it ends.
    bool hasHeader = false;
    int64_t rulesId = 0;  ///< the help text behind the rules button of the header; 0: no button
    /// The hall closes once this says no, as when its main-screen icon goes off. It is asked every second.
    std::function<bool()> isOn;
    /// The event that opens the hall at the tab that its request names (`index`), where its rules say what each tab's
    /// page draws (`PanelRules::atlasesAhead`): each tab's button then offers its page, decoded ahead while the
    /// hall is open.
    std::optional<EventType> event;
};

/// A window of events or welfare: a tab column, each tab's page built afresh whenever it is chosen (the tab that is
/// shown does nothing when it is tapped again), and an optional header with the event's period and its rules. A
/// feature's hall derives from it and passes its options.
class EventHall : public BasePanel {
public:
    explicit EventHall(EventHallOptions options);

    /// The title and the tab column that a hall of these options shows, made aside as `build` makes them, for
    /// `ui::prepareTextsAhead`: a feature adds what its first page shows, while an opener is on screen.
    static std::unique_ptr<Node> newTextsAside(const EventHallOptions& options);

    /// Rebuilds the column, unless its labels are those shown. The shown tab stays chosen if it is still there (its
    /// page is built afresh); otherwise the first is shown, or the one at `index` if it is given.
    void setMenu(std::vector<Tab> tabs, std::optional<int> index = std::nullopt);
    void setPeriod(EventPeriod period);
    /// Asks every tab's badge again: after a change of the counts behind them.
    void refreshBadges();
    TabHost& getTabs() const { return *tabs_; }
    int getSelectedIndex() const { return tabs_ ? tabs_->getSelectedIndex() : 0; }

protected:
    void build() override;

private:
    void placeColumn(std::optional<int> index);
    void checkOn();

    EventHallOptions options_;
    Handle<Node> area_;
    Handle<TabHost> tabs_;
};

namespace ui {
/// "活动时间：2026年12月1日-2026年12月7日".
std::string eventPeriodText(EventPeriod period);
}  // namespace ui
