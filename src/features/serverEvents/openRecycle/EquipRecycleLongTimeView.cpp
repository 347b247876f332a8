/*
 * Shows the permanent recycle's rows as cards under tabs and sends the recycle requests for single
 * pieces or whole groups. A tab selection sets the selected tab and then redraws its limit and its
 * list. Bag changes refresh the tab badges at once but rebuild the list after a delay, while the
 * day's limits arrive through the model's signal. Nothing is changed locally when a request is
 * sent: the view waits for those two notices.
 */
#include "features/serverEvents/openRecycle/EquipRecycleLongTimeView.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "features/serverEvents/openRecycle/EquipRecycleViews.h"
#include "features/serverEvents/openRecycle/OpenRecycleController.h"
#include "game/items/BagModel.h"
#include "game/items/GoodsModel.h"
#include "game/items/GoodsRecord.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "tables/itemVO.h"
#include "ui/basics/Colors.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/NoThroughLayer.h"

namespace {

/// Bag changes within this long rebuild the list once.
constexpr double REFRESH_DELAY = 0.5;
constexpr int ONE_KEY_FONT = 18;

using Row = gameconfig::open_recycle_foreverRow;

OpenRecycleModel& equipRecycleLongTimeViewModel() {
    return OpenRecycleModel::getInstance();
}

// The one test of possession for the card order, the tab badges and the grey buttons, so the three
// agree.
int64_t heldOf(int64_t typeId) {
    return BagModel::getInstance().getAllGoodsBy410(typeId);
}

// Empty for a luck level of 0 or less, so ordinary pieces get no warning; level 3 gives a red line
// with +3.
Markup luckyWarning(const GoodsModel& goods) {
    const int lucky = goods.p_goods().lucky_level;
    if (lucky <= 0) return {};
    return HtmlUtil::join({"<font color='#FF0000'>[该装备已幸运+", lucky, "，谨慎回收]</font>"});
}

void fillCard(BaseLayer& card, const Row& row) {
    const auto goods = GoodsModel::create(row.item_id());
    const auto item = gameconfig::itemVO().find(row.item_id());
    // An item missing from the table falls back to colour 0 and the card is still drawn.
    const Color color = ui::goodsColor(GameUtil::getIndexByItemColor(item ? item->color() : 0));
    card.place("icon", std::make_unique<GoodsItem>(goods, GoodsItemOptions{.clickEnable = true}));
    card.setText("name", goods->getNamePrefixed(), color);
    card.setText("gold", text::number(row.gold().num) + "钻石", ui::color::green);
    // The values are captured by copy because the tap comes long after fillCard has returned and
    // its row reference may be gone.
    auto& button = card.place(
        "recycle", ui::newCustomButton("#openRecycle/btnRecycle.png", [typeId = row.item_id(),
                                                                       name = goods->getNamePrefixed(), color] {
            // The confirmation hands back the id of one actual piece, which is sent along with the
            // item type.
            RecycleConfirm::ask(typeId, name, color,
                                {.alertTag = "EquipRecycleLongTimeView", .offerSilence = true, .warning = luckyWarning},
                                [typeId](int64_t goodsId) {
                                    const int64_t goodsIds[] = {goodsId};
                                    OpenRecycleController::m_open_recycle_fetch_tos(OpenRecycleModel::PERMANENT, typeId,
                                                                                    goodsIds);
                                });
        }));
    // Reflects the bag at the time the card was filled; it changes only when the list is rebuilt.
    button.setGrey(heldOf(row.item_id()) <= 0);
}

Markup oneKeyLine(const gameconfig::open_recycle_forever_typeRow& group) {
    return HtmlUtil::underline(HtmlUtil::font("一键回收背包所有", "#CC9933", ONE_KEY_FONT) +
                               HtmlUtil::font(group.name(), "#FF0000", ONE_KEY_FONT));
}

}  // namespace

std::vector<Row> EquipRecycleLongTimeView::rowsOf(int tab) {
    std::vector<Row> rows;
    for (const Row& row : OpenRecycleModel::getForeverConfig())
        if (row.title() == tab) rows.push_back(row);
    // The pair sorts by possession first, 0 for held and 1 for not, and by id within each half.
    // With ids 1, 2 and 3 of which 2 and 3 are held, the order is 2, 3, 1.
    std::ranges::stable_sort(rows, {},
                             [](const Row& row) { return std::pair(heldOf(row.item_id()) > 0 ? 0 : 1, row.id()); });
    return rows;
}

std::set<int64_t> EquipRecycleLongTimeView::getNoticeDict() {
    std::set<int64_t> marked;
    // A row's title is the number of its tab, so the set can be asked directly by the badge
    // function. Several held rows of one tab leave a single entry.
    for (const Row& row : OpenRecycleModel::getForeverConfig())
        if (heldOf(row.item_id()) > 0) marked.insert(row.title());
    return marked;
}

void EquipRecycleLongTimeView::build() {
    // The level is read once, here: a role that reaches 500 while the view is open gets the button
    // when the view is next built.
    if (myRole().level() >= ONE_KEY_LEVEL)
        place("oneKey", ui::newCustomButton("#openRecycle/btnAKey.png", [this] { showTalks(); }));
    tabs_ = place("tabs", ui::newTabBar({.labels = {"职业装备", "荣耀装备", "生肖装备", "青龙装备"},
                                         .onSelect = [this](int tab) { changeTab(tab); },
                                         .badge = [](int tab) { return getNoticeDict().contains(tab); }}));
    setText("timesCaption", "今日剩余回收数量：", ui::color::white);
    setText("times", "0", ui::color::green);
    // Hidden until updateTimes finds a limit for the selected tab, so the placeholder 0 is not
    // seen.
    setShown({"timesCaption", "times"}, false);
    // Connected before the request below is sent, so the answer finds its listener in place.
    equipRecycleLongTimeViewModel().recycleTimesChanged.connect(*this, [this] { updateTimes(); });
    OpenRecycleController::m_open_recycle_limit_tos();
}

void EquipRecycleLongTimeView::onEnter() {
    BaseLayer::onEnter();
    // The bag may have changed while the view was not on screen, so the badges are brought up to
    // date on entering.
    updateNotice();
    listen<EventType::BAG_GOODS_CHANGE2>([this] { bagChange(); });
}

void EquipRecycleLongTimeView::onExit() {
    // The pending callback uses this view, so it must not fire after the view has left the screen.
    pendingRefresh_.stop();
    BaseLayer::onExit();
}

void EquipRecycleLongTimeView::changeTab(int tab) {
    // Selecting the current tab again rebuilds nothing. The selection starts at 0, which matches
    // no row's tab, so the first real selection passes.
    if (tab == selected_) return;
    // Has to be set before updateTimes, which reads the limit of the selected tab from it.
    selected_ = tab;
    updateTimes();
    updateTable(tab);
}

void EquipRecycleLongTimeView::updateTimes() {
    const auto* limit = equipRecycleLongTimeViewModel().getRecycleTimes(selected_);
    // Both a missing entry and a val of 0 or less mean that the tab has no limit, and the caption
    // is then hidden. The number left is read only when limited, as the pointer may be null.
    const bool limited = limit && limit->val() > 0;
    setShown({"timesCaption", "times"}, limited);
    if (limited) setText("times", text::number(limit->three()), ui::color::green);
}

void EquipRecycleLongTimeView::updateTable(int tab) {
    RecycleCards::show<Row>(*this, "EquipRecycleLongTimeView", rowsOf(tab), fillCard);
}

void EquipRecycleLongTimeView::bagChange() {
    updateNotice();
    // A running timer is left alone and not restarted, so steady changes cannot put the rebuild
    // off: changes at 0, 0.1 and 0.2 seconds lead to one rebuild at 0.5.
    if (pendingRefresh_.running()) return;
    pendingRefresh_ = after(REFRESH_DELAY, [this] { refresh(); });
}

void EquipRecycleLongTimeView::updateNotice() {
    if (tabs_) tabs_->refreshBadges();
}

void EquipRecycleLongTimeView::showTalks() {
    // Takes away a popup that is still open, so repeated taps do not stack them.
    ui::removeSelf(talks_);
    auto popup = ui::newNoThroughLayer({.outclose = true, .layout = "EquipRecycleLongTimeView.talks"});
    const auto groups = OpenRecycleModel::getAKeyRecoveryConfig();
    if (!groups.empty()) {
        auto& list =
            popup->place("list", ui::newList<gameconfig::open_recycle_forever_typeRow>(
                                     {.cell = "EquipRecycleLongTimeView.talkRow"},
                                     [](TableCell& cell, const gameconfig::open_recycle_forever_typeRow& group) {
                                         cell.setHtml("line", oneKeyLine(group));
                                     }));
        list.onSelect([this](const gameconfig::open_recycle_forever_typeRow& group) {
            // For a one-key request the list meant for goods ids carries the group's recycle type
            // instead, and the item id is 0.
            const int64_t kinds[] = {group.recycle_type()};
            OpenRecycleController::m_open_recycle_fetch_tos(OpenRecycleModel::ONE_KEY, 0, kinds);
            // The popup closes as soon as the request is sent, without waiting for the answer.
            ui::removeSelf(talks_);
        });
        list.show(groups);
    }
    talks_ = place("talksAt", std::move(popup));
}
