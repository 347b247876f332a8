/*
 * Builds the handbook panel: the power numbers, a tab bar and a list that is placed anew for the
 * chosen tab. Tab 1 lists the strengthening lines, locked or open by the role's state, and the
 * tabs after it list the hints of one category each. The row fillers of both kinds send their
 * links through follow(), which hands on the closing of the panel as a callback.
 */
#include "features/quests/handbook/NewerGuideView.h"

#include "base/Text.h"
#include "features/quests/handbook/NewerGuideController.h"
#include "features/quests/handbook/NewerGuideModel.h"
#include "game/jump/ConfigEvents.h"
#include "game/jump/PanelJumps.h"
#include "game/role/RoleModel.h"
#include "proto/guide.send.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabBar.h"

namespace {

/// Of the tabs from the second on.
constexpr NewerGuideModel::Category HINT_TABS[] = {NewerGuideModel::LEVEL_UP, NewerGuideModel::EQUIPMENT,
                                                   NewerGuideModel::MONEY, NewerGuideModel::BATTLE};
constexpr int64_t HINT_WITHOUT_BUTTON = 13;

/// The handbook stays open under a panel, and closes when the role sets out for an NPC.
void follow(const std::string& href) {
    // The closing is passed along rather than done here, so the jump decides whether and when the
    // handbook closes.
    dispatchEvent<EventType::DO_HREF>({href, [] { closePanel(EventType::OPEN_CLOSE_NEWER_GUIDE_VIEW); }});
}

void fillHint(TableCell& cell, gameconfig::guideVORow hint) {
    cell.setHtml("title", HtmlUtil::fromDesign(hint.title()));
    cell.setHtml("desc", HtmlUtil::fromDesign(hint.desc()));
    const std::string href = HtmlUtil::getLinkHref(hint.command());
    // The button's handler keeps its own copy of the link, since it runs on a tap, long after this
    // function and its locals are gone.
    auto& go = cell.place("go", ui::newGreen1Button(HtmlUtil::getLinkDesc(hint.command()), [href] { follow(href); }));
    // The button is placed for this hint as well and then hidden, so offersLink below has a button
    // to work on in every row.
    go.setVisible(hint.id() != HINT_WITHOUT_BUTTON);
    offersLink(go, href);
}

void fillStrongerLine(TableCell& cell, gameconfig::guide_bianqiangRow line) {
    cell.setHtml("title", HtmlUtil::fromDesign(line.title()));
    cell.setHtml("desc", HtmlUtil::fromDesign(line.desc()));
    // The lock is worked out once, as the row is filled, and the handler, the link and the state
    // text share that result. A condition met later shows when the row is filled again.
    const std::string lock = NewerGuideModel::lockText(line);
    const auto go = [line, lock] {
        lock.empty() ? follow(line.command_mobile()) : ui::showTip(HtmlUtil::escape(lock));
    };
    auto& button = cell.place("go", ui::newGreen1Button("前往", go));
    if (lock.empty()) {
        offersLink(button, line.command_mobile());
        cell.setText("state", "推荐指数：" + text::number(line.rank()), ui::color::green);
    } else {
        cell.setText("state", lock, ui::color::red);
    }
}

// Row is deduced from the filler's parameter, so a list and the table shown in it must have the
// same row type, or the call does not compile.
template <class Row>
auto newLines(void (*fill)(TableCell&, Row)) {
    return ui::newList<Row>({.cell = "NewerGuideView.row"}, fill);
}

}  // namespace

void NewerGuideView::build() {
    setTitleTxt("新手指南");
    for (const char* name : {"myPower", "recommendPower"}) {
        place(name, ui::newLabelAtlas(text::number(myRole().combat_power()), {"number/xsjn_num.png"}));
    }
    // Tabs count from 1. The order of the labels is tied to HINT_TABS, whose entries belong to the
    // second label onwards; a new label needs an entry at the matching place. Without an index in
    // the opening request the first tab is selected.
    place("tabs", ui::newTabBar({.labels = {"我要变强", "我要升级", "我要装备", "我要赚钱", "战斗激情"},
                                 .style = ui::MENU_TABS,
                                 .tabSize = {156, 64},
                                 .defaultSelected = index_.value_or(1),
                                 .onSelect = [this](int tab) { showTab(tab); }}));

    send::m_guide_strong_info_tos();
    listen<EventType::POP_VIEW>(send::m_guide_strong_info_tos);
}

void NewerGuideView::showTab(int tab) {
    if (tab == 1) {
        place("list", newLines(fillStrongerLine)).show(gameconfig::guide_bianqiang());
    } else {
        // Tab 2 reads entry 0, category 1, and tab 5 reads entry 3, category 5: the categories
        // have a gap at 4, so the tab number cannot serve as one. The tab must lie within 1 to 5.
        place("list", newLines(fillHint)).show(NewerGuideModel::getConfigData(HINT_TABS[tab - 2]));
    }
}
