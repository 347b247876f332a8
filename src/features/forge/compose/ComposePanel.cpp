/*
 * Builds a tab for each composeTab row, with a page factory that keeps the row and a badge that
 * asks ForgeModel by the row's indexId. The badges are asked again at every bag change.
 */
#include "features/forge/compose/ComposePanel.h"

#include "base/Text.h"
#include "features/forge/compose/ComposeSubView.h"
#include "features/forge/forge/ForgeModel.h"
#include "game/items/ItemEvents.h"
#include "ui/controls/Buttons.h"
#include "ui/tabs/TabHost.h"

namespace {
constexpr int64_t COMPOSE_PANEL_HELP_TEXT = 189;
}  // namespace

void ComposePanel::build() {
    setTitleTxt("打造");
    std::vector<Tab> tabs;
    for (const auto row : gameconfig::composeTab()) {
        tabs.push_back(
            {.label = row.name(),
             .page = [row] { return std::make_unique<ComposeSubView>(row); },
             .badge = [id = row.indexId()] { return ForgeModel::getInstance().isNoticeComposeNewByIndexId(id); }});
    }
    // A request that names no tab opens at index 1.
    tabs_ = &ui::placeTabs(*this, std::move(tabs), {.index = request_.index.value_or(1)});
    place("help", ui::newHelpButton(COMPOSE_PANEL_HELP_TEXT));
    listen<EventType::BAG_GOODS_CHANGE>([this] { tabs_->refreshBadges(); });
}
