/*
 * Builds the contest window from the model's menu list. Opening asks for the list, and the reply
 * comes back through the model's signal, which builds one tab for each contest with the page that
 * fits its kind. Badges are refreshed on their own, so a claimed reward does not rebuild the
 * pages.
 */
#include "features/recharge/hegemon/HegemonPanel.h"

#include "base/Text.h"
#include "features/recharge/hegemon/HegemonModel.h"
#include "features/recharge/hegemon/HegemonViews.h"
#include "proto/bazhu.send.h"
#include "runtime/events/Dispatcher.h"
#include "ui/tabs/TabHost.h"

namespace {

HegemonModel& hegemonPanelModel() {
    return HegemonModel::getInstance();
}

/// The view of a contest's kind; none for a kind without one.
std::function<std::unique_ptr<Node>()> viewOf(int64_t actId) {
    const int64_t kind = HegemonKind::of(actId);
    if (kind == HegemonKind::NAMING) return ui::pageOf<HegemonJingjiaView>(actId);
    if (kind == HegemonKind::LIANCHONG) return ui::pageOf<HegemonLianChongView>(actId);
    if (kind == HegemonKind::RECHARGE || kind == HegemonKind::REBIRTH || kind == HegemonKind::GEM ||
        HegemonKind::isAdvancement(kind))
        return ui::pageOf<HegemonRankingView>(actId);
    // An unknown kind still gets a tab, with an empty node as its page, so tab numbers stay in
    // step with the menu list.
    return [] { return ui::newNode(); };
}

std::string labelOf(const moxproto::p_bazhu_menu& menu) {
    // The description holds fields parted by bars, the label first: "宝石比拼|宝石规则" gives "宝石比拼".
    const auto pieces = text::split(menu.desc(), "|");
    return pieces.empty() ? "" : pieces.front();
}

}  // namespace

void HegemonPanel::build() {
    setTitleTxt("三国霸主");
    send::m_bazhu_act_info_tos();
    watch(hegemonPanelModel().menulist_info_change, [this] {
        std::vector<int64_t> ids;
        for (const auto& menu : hegemonPanelModel().getMenus()) ids.push_back(menu.act_id());
        // A reply with the same ids in the same order leaves the tabs and the open page standing.
        if (ids != shown_) buildTabs();
    });
    watch(hegemonPanelModel().updata_notice_info, [this] {
        // The notice list can change before the first menu reply has placed any tabs.
        if (auto* tabs = find<TabHost>("tabs")) tabs->refreshBadges();
    });
    listen<EventType::SERVER_DAY_CHANGE>([] { send::m_bazhu_act_info_tos(); });
}

void HegemonPanel::buildTabs() {
    const auto& menus = hegemonPanelModel().getMenus();
    shown_.clear();
    if (menus.empty()) return;
    std::vector<Tab> tabs;
    for (const auto& menu : menus) {
        shown_.push_back(menu.act_id());
        // The id is captured by value, since the next menu reply replaces the entries that menu
        // refers to.
        tabs.push_back({.label = labelOf(menu), .page = viewOf(menu.act_id()), .badge = [id = menu.act_id()] {
                            return hegemonPanelModel().isNoticeType(id);
                        }});
    }
    // Tabs count from 1. With four contests an index of 4 stands, while 9 falls back to 1; the
    // same happens when a new list is shorter than the tab last chosen.
    if (index_ > static_cast<int>(menus.size())) index_ = 1;
    ui::placeTabs(*this, std::move(tabs),
                  {.style = ui::MENU_TABS,
                   .tabSize = {182, 56},
                   .index = index_,
                   .onSelect = [this](int tab) { index_ = tab; },
                   .badgeText = "N"});
}
