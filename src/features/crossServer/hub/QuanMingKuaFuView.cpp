/*
 * Lays out the hub as a row of tabs, one per label, whose pages CrossHubTabs supplies. The request
 * that opened the panel selects the first tab, or tab 1 if it names none, and is passed on to the
 * page that gets built.
 */
#include "features/crossServer/hub/QuanMingKuaFuView.h"

#include "features/crossServer/CrossHubTabs.h"
#include "ui/tabs/TabHost.h"

namespace {

constexpr const char* LABELS[] = {"珈蓝神殿", "英雄会", "大乱斗", "帮派战", "争霸赛", "勇登神塔", "跨服神龙", "名人堂"};
constexpr TabStyle HUB_TABS{ui::Direction::Horizontal, {108, 44}, 2, "#common/tab1_1.png", "#common/tab1_2.png", 20};

std::vector<Tab> hubTabs(const OpenCloseRequest& request) {
    std::vector<Tab> tabs;
    // The labels' order must match the values of CrossHubTab, counted from 1: "珈蓝神殿" is 1 and
    // "名人堂" is 8.
    for (int index = 1; const char* label : LABELS) {
        const auto tab = static_cast<CrossHubTab>(index++);
        const CrossHubPage* page = CrossHubTabs::find(tab);
        // A tab without a page is hidden but still added, so the tabs after it keep their index.
        tabs.push_back({.label = label,
                        .page =
                            [tab, request] {
                                // Looked up again when the page is built, as the earlier result
                                // served only the badge and the visibility.
                                const CrossHubPage* shown = CrossHubTabs::find(tab);
                                return shown ? CrossHubTabs::build(*shown, request) : nullptr;
                            },
                        .badge = page ? page->badge : nullptr,
                        .visible = page != nullptr});
    }
    return tabs;
}

}  // namespace

void QuanMingKuaFuView::build() {
    setTitleTxt("全民跨服");
    auto& tabs = ui::placeTabs(*this, hubTabs(request_), {.style = HUB_TABS, .index = request_.index.value_or(1)});
    CrossHubTabs::getInstance().badgesChanged.connect(*this, [&tabs] { tabs.refreshBadges(); });
}
