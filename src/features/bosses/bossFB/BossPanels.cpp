#include "features/bosses/bossFB/BossPanels.h"

#include "features/bosses/BossHooks.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "ui/tabs/TabHost.h"
#include "ui/windows/PanelReadsAhead.h"

BossHallPanel::BossHallPanel(BossHall hall, const char* title, TabStyle style, const OpenCloseRequest& request)
    : hall_(hall),
      title_(title),
      style_(style),
      index_(std::max(request.index.value_or(1), 1)),
      needGuide_(request.show_guide),
      offerbossid_(request.id.value_or(0)) {}

void BossHallPanel::prepareTextsAhead(BossHall hall, const char* title, TabStyle style) {
    static std::map<BossHall, ui::TextsAsked> asked;
    if (!asked[hall].due(title)) return;
    const auto parts = Node::create();
    parts->addChild(ui::newTitleAside(title));
    std::vector<std::string> labels;
    for (const auto& [tab, page] : BossHallPages::of(hall)) labels.push_back(page.label);
    parts->addChild(ui::newTabBar({.labels = std::move(labels), .style = style}));
    ui::prepareTextsAhead(*parts);
}

void BossHallPanel::build() {
    setTitleTxt(title_);
    const auto& pages = BossHallPages::of(hall_);
    const int count = pages.empty() ? 0 : pages.rbegin()->first;
    std::vector<Tab> tabs;
    for (int tab = 1; tab <= count; ++tab) {
        const auto* page = findIn(pages, tab);
        tabs.push_back({.label = page ? page->label : "",
                        .page = [this, tab] { return buildPage(tab); },
                        .badge = page ? page->badge : nullptr,
                        .visible = page != nullptr});
    }
    // The all-bosses panel's dots say "N", as the main screen's do; the instance panel's give the count, which is 1.
    tabs_ = &ui::placeTabs(*this, std::move(tabs),
                           {.style = style_, .index = index_, .badgeText = hall_ == BossHall::All ? "N" : "1"});
    // A window that a page opens inside itself, such as the team bosses' room, can be taller than the page and reach
    // the tab strip: it lies over the tabs rather than under them.
    get<Node>("page").setZOrder(1);
    watch(BossFBModel::getInstance().rewardNotice, [this] { tabs_->refreshBadges(); });
    watch(bossHooks().creationBossesChanged, [this] { tabs_->refreshBadges(); });
    BossHallPages::opened(hall_);
}

std::unique_ptr<Node> BossHallPanel::buildPage(int tab) {
    const auto* page = findIn(BossHallPages::of(hall_), tab);
    if (!page) return nullptr;
    auto view = page->page({.needGuide = needGuide_, .offerbossid = offerbossid_});
    // The boss to show first goes to each tab until the first tab has been shown once.
    if (tab == 1) offerbossid_ = 0;
    index_ = tab;
    return view;
}

Node* BossHallPanel::getCurrView() const {
    return tabs_ ? tabs_->getPage() : nullptr;
}
