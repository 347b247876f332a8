#pragma once

#include <string>

#include "game/items/GoodsModel.h"
#include "runtime/events/EventArgs.h"
#include "ui/windows/BasePanel.h"

class TabHost;
class HorcruxGrid;
struct SoulArtifactRecord;

/// The soul-artifact panel: four side tabs (hunt, wear, cultivate, album), the page of the chosen one, and the
/// artifact grid with its search.
class HorcruxView : public BasePanel {
public:
    static constexpr int SEARCH_MOST_CHARACTERS = 10;

    explicit HorcruxView(const OpenCloseRequest& request) : BasePanel({.style = 1}), request_(request) {}

    /// Selects the tab's button, which switches the page.
    void changeTab(int tab);
    /// The search button.
    void search();

protected:
    void build() override;
    void onExit() override;

private:
    void onTabChanged(int tab);
    void showSearch(bool shown);
    void refreshGrid();
    void onGridClick(const SoulArtifactRecord& entry, const GoodsPtr& goods);

    OpenCloseRequest request_;
    TabHost* tabs_ = nullptr;
    HorcruxGrid* grid_ = nullptr;
    int tab_ = 0;
    std::optional<std::string> lastSearch_;
    bool lastSearchFound_ = false;
};
