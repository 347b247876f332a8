/*
 * Runs the soul-artifact panel, where four side tabs share one artifact grid. Choosing a tab
 * resets the search, records the tab here and in the model, and refreshes the grid; a click in the
 * grid is then handled by the tab the model holds. The search text also lives in the model, and a
 * search that changes it sends the bag update event, which this panel hears to refresh its grid.
 */
#include "features/artifacts/horcrux/HorcruxView.h"

#include "base/Utf8.h"
#include "features/artifacts/horcrux/AllHorcruxView.h"
#include "features/artifacts/horcrux/HorcruxEvents.h"
#include "features/artifacts/horcrux/HorcruxGrid.h"
#include "features/artifacts/horcrux/HorcruxModel.h"
#include "features/artifacts/horcrux/LianHunView.h"
#include "features/artifacts/horcrux/LieHunView.h"
#include "features/artifacts/horcrux/WearHorcruxView.h"
#include "game/items/BagModel.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/hunqi.send.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/EditBox.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/notices/Tips.h"
#include "ui/tabs/TabHost.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/PanelsAhead.h"

namespace {

HorcruxModel& horcruxViewModel() {
    return HorcruxModel::getInstance();
}

/// The wear and cultivation tabs need an owned artifact.
bool ownsAnArtifact() {
    if (!horcruxViewModel().getTotalHunqiInfo().empty()) return true;
    NotifyOnScreen::add("请前往猎魂界面获取魂器");
    return false;
}

/// Row and column of place n, as the grid frames it.
int preferredCell() {
    // Hands on the model's selected index as it is; the cultivation page picks the artifact it
    // shows first with the same index.
    return horcruxViewModel().getSelectIndex();
}

}  // namespace

void HorcruxView::build() {
    int start = request_.index.value_or(HorcruxModel::HORCRUX_TAB_HUNT);
    // A notice on the wear tab wins even over a tab the request asked for.
    if (horcruxViewModel().isNoticeByIndex(HorcruxModel::HORCRUX_TAB_WEAR)) start = HorcruxModel::HORCRUX_TAB_WEAR;
    horcruxViewModel().initTypeHunQiInfo();
    setTitleTxt("魂 器");
    setText("gridTitle", "魂器背包");
    place("book", ui::opensPanel(ui::newTextButton("魂册"), EventType::OPEN_CLOSE_HUN_CE_VIEW));
    // The grid has to be placed before the tabs, since onTabChanged refreshes it through grid_.
    grid_ = &place("grid", Node::make<HorcruxGrid>(Size{400, 430}, [this](const auto& entry, const GoodsPtr& goods) {
                       onGridClick(entry, goods);
                   }));
    tabs_ = &ui::placeTabs(
        *this,
        {{.label = "猎\n魂", .page = ui::pageOf<LieHunView>()},
         {.label = "装\n卸",
          .page = ui::pageOf<WearHorcruxView>(),
          .badge = [] { return horcruxViewModel().isNoticeByIndex(HorcruxModel::HORCRUX_TAB_WEAR); },
          .gate = ownsAnArtifact},
         {.label = "培\n养",
          .page = ui::pageOf<LianHunView>(),
          .badge = [] { return horcruxViewModel().isNoticeByIndex(HorcruxModel::HORCRUX_TAB_CULTIVATE); },
          .gate = ownsAnArtifact},
         {.label = "图\n鉴", .page = ui::pageOf<AllHorcruxView>()}},
        {.style = ui::SIDE_TABS, .index = start, .onSelect = [this](int tab) { onTabChanged(tab); }, .badgeText = "N"});

    listen<events::M_UPDATE_HUNQI_BAG>([this] { refreshGrid(); });
    watch(horcruxViewModel().strongerNotice, [this] { tabs_->refreshBadges(); });
    BagModel& bag = BagModel::getInstance();
    bag.getKindOfGoodsModelByTypeid(HorcruxModel::settings().refine_consume_item())
        ->recordChanged.connect(*this, [this](auto&&...) { tabs_->refreshBadges(); });
    // Sent once the listeners above are in place, so that grid and badges can follow what the
    // replies change.
    send::m_hunqi_depot_info_tos();
    send::m_hunqi_info_tos();
}

void HorcruxView::onExit() {
    // The model outlives the panel, so text left there would still be set at the next opening.
    horcruxViewModel().setSearchText("");
    BasePanel::onExit();
}

void HorcruxView::changeTab(int tab) {
    tabs_->select(tab);
}

// refreshGrid reads tab_ and onGridClick reads the model's tab, so both are set before the
// refresh. Forgetting the last search makes the first one in the new tab count as new, even with
// the same text.
void HorcruxView::onTabChanged(int tab) {
    lastSearch_.reset();
    lastSearchFound_ = false;
    horcruxViewModel().setSearchText("");
    showSearch(tab != HorcruxModel::HORCRUX_TAB_WEAR);
    setText("gridTitle", tab == HorcruxModel::HORCRUX_TAB_ALBUM ? "魂器列表" : "魂器背包");
    tab_ = tab;
    horcruxViewModel().setTabIdx(tab);
    refreshGrid();
}

void HorcruxView::showSearch(bool shown) {
    if (!shown) {
        if (auto* box = find<Node>("searchBox")) ui::removeSelf(*box);
        if (auto* button = find<Node>("searchButton")) ui::removeSelf(*button);
        return;
    }
    place("searchBox",
          ui::newEditBox(
              {.size = {260, 44}, .placeholder = "输入名称或属性", .onReturn = [this](const std::string& text) {
                   // The length is in characters, not bytes: ten Chinese characters of three bytes
                   // each still pass, while an eleventh brings the tip and empties the box.
                   if (utf8::length(text) <= SEARCH_MOST_CHARACTERS) return;
                   ui::showTip(HtmlUtil::format("最多输入{}个字符", SEARCH_MOST_CHARACTERS));
                   get<EditBox>("searchBox").setString("");
               }}));
    place("searchButton", ui::newBlue3Button("搜 索", [this] { search(); }));
}

// A text without a match shows a tip and leaves the model's search text as it was. An empty text
// clears it, silently if the last search found something, else with a request for input. After a
// hit, the first empty search therefore clears the filter, and a second one equals lastSearch_ and
// just shows the tip.
void HorcruxView::search() {
    const std::string text = get<EditBox>("searchBox").getString();
    bool found = false;
    if (!text.empty()) {
        for (const auto& entry : horcruxViewModel().getSearchList(tab_)) found = found || horcruxMatches(entry, text);
        if (!found) ui::showTip("抱歉，魂器找不到!");
    } else if (!lastSearch_ || !lastSearchFound_) {
        ui::showTip("请输入搜索内容");
    }
    if (text != lastSearch_ && (found || text.empty())) {
        horcruxViewModel().setSearchText(text);
        dispatchEvent<events::M_UPDATE_HUNQI_BAG>();
    }
    lastSearch_ = text;
    lastSearchFound_ = found;
}

void HorcruxView::refreshGrid() {
    if (tab_ == HorcruxModel::HORCRUX_TAB_CULTIVATE) return grid_->refresh(preferredCell());
    grid_->refresh(tab_ == HorcruxModel::HORCRUX_TAB_ALBUM ? 1 : 0);
}

void HorcruxView::onGridClick(const SoulArtifactRecord& entry, const GoodsPtr& goods) {
    switch (horcruxViewModel().getTabIdx()) {
        case HorcruxModel::HORCRUX_TAB_WEAR:
            // In the reset state a click hands the artifact's type to the model for resetting
            // instead of opening a tip, and an artifact at level 1 is turned away.
            if (horcruxViewModel().getResetState()) {
                if (entry.reinforce_result <= 1) return ui::showTip("该魂器为1级，无需重置");
                horcruxViewModel().updateResetTbl(entry.typeid_);
                return grid_->redraw();
            }
            goods->p_goods().isPutOn = false;
            return GoodsTip::showGoodsTip(goods);
        case HorcruxModel::HORCRUX_TAB_HUNT: return GoodsTip::showGoodsTip(goods, {.hideButtons = true});
        case HorcruxModel::HORCRUX_TAB_CULTIVATE:
        case HorcruxModel::HORCRUX_TAB_ALBUM:
            // Both tabs announce the click as an event; the cultivation page answers by showing
            // the artifact of that type.
            return dispatchEvent<events::M_HORCRUX_TRAIN_ITEM_CLICK>({.goodsModel = goods, .isEquiped = entry.isEquip});
        default: return;
    }
}
