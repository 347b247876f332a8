/*
 * Shows the bag from BagModel and hands the player's tidying and moving of goods to BagController.
 * The tab bar that build places calls updateView, which makes a grid for the chosen tab and has
 * fillGrid load it; later changes of the model come back to fillGrid through gridChanged, so the
 * view itself remembers only the tab and the grid. The service buttons open other panels at once
 * or first ask the player to travel. The two static methods need no window: they name the icons
 * and prepare the glyphs that a first frame will want.
 */
#include "features/inventory/bag/BagView.h"

#include <fmt/format.h>

#include <ranges>

#include "base/Text.h"
#include "features/inventory/bag/BagController.h"
#include "features/inventory/bag/BagHooks.h"
#include "features/inventory/bag/GoodsFlights.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/Travel.h"
#include "game/widgets/goods/BagItem.h"
#include "game/widgets/money/MoneyLabel.h"
#include "proto/goods.send.h"
#include "runtime/Hook.h"
#include "runtime/state/DataGlobal.h"
#include "tables/gameDesc.h"
#include "tables/sysVipOpenLevel.h"
#include "ui/layout/LayoutStore.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/Labels.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelReadsAhead.h"

namespace {

// These are the numbers that the tab bar hands to updateView, so their order must follow the
// labels in newBagTabs. The initial index_ of 0 is none of them.
enum Tab { TAB_ALL = 1, TAB_EQUIPMENT, TAB_PROPS };

constexpr int64_t BAG_VIEW_DEPOT_KEEPER = 10000217, BAG_VIEW_RECYCLE_NPC = 10000216;
/// Rows of `sysVipOpenLevel`.
constexpr int64_t BAG_VIEW_REMOTE_DEPOT = 1, BAG_VIEW_REMOTE_RECYCLE = 3;
constexpr int64_t DIAMOND_HELP_TEXT = 187;
// Sent as the index of a panel request, so they have to agree with the tabs of the windows that
// receive them.
constexpr int MONTH_CARD_TAB = 4, FIRST_EXCHANGE_TAB = 1, WAR_MERIT_TAB = 2;
/// The rows of cells that the grid shows before it is scrolled.
constexpr int SHOWN_ROWS = 4;

BagModel& bagViewBag() {
    return BagModel::getInstance();
}

// Both services ask in the same form: the question, the hint on a line below it in green, then the
// button to travel before the button to upgrade.
void askToTravel(const std::string& question, const std::string& hint, AlertButton travel, AlertButton upgrade) {
    ui::createAlertView({.desc = HtmlUtil::lines({question, HtmlUtil::font(hint, ui::color::green, 18)}),
                         .btns = {std::move(travel), std::move(upgrade)},
                         .alertTag = "goBtnInBagView"});
}

// The warehouse depends on the month card level, compared with the row's mvip, while recycling
// depends on free_vip_level and the row's vip. A level equal to the row's is enough.
void openDepot() {
    if (dataGlobal().month_vip_lv >= gameconfig::sysVipOpenLevel().at(BAG_VIEW_REMOTE_DEPOT).mvip())
        return openPanel(EventType::OPEN_CLOSE_DEPOT_VIEW);
    askToTravel("是否返回主城使用仓库？", "（购买至尊月卡可以远程使用仓库，无需回城）",
                {"前往仓库", [] { GameUtil::findNpcAndOpen(BAG_VIEW_DEPOT_KEEPER); }},
                {"购买月卡", [] { openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW, {.index = MONTH_CARD_TAB}); }});
}

void openRecycle() {
    // Kept in a variable because the hint names the same level that is tested: with 4 in the row,
    // level 4 opens the panel and level 3 gets a question that mentions VIP4.
    const int64_t vipNeeded = gameconfig::sysVipOpenLevel().at(BAG_VIEW_REMOTE_RECYCLE).vip();
    if (myRole().free_vip_level() >= vipNeeded) return openPanel(EventType::OPEN_CLOSE_EQUIP_RECYCLE_VIEW);
    askToTravel("是否返回主城回收装备？", fmt::format("（提升到VIP{}可以远程回收装备，无需回城）", vipNeeded),
                {"返回主城",
                 [] {
                     // The bag is closed by the callback given to the travel helper, not at the
                     // moment the button is pressed.
                     GameUtil::carryOrWalkToNpcAndOpen(BAG_VIEW_RECYCLE_NPC,
                                                       [] { closePanel(EventType::OPEN_CLOSE_BAG_VIEW); });
                 }},
                {"提升VIP", [] { openPanel(EventType::OPEN_CLOSE_VIP_VIEW); }});
}

bool isWarMeritRewardWaiting() {
    return ExchangeShopModel::getInstance().hasZhangongReward();
}

// The tab is chosen by the same test that shows the button's badge, so a player who follows the
// badge lands on the tab with the reward.
void openExchange() {
    openPanel(EventType::OPEN_CLOSE_EXCHANGE_VIEW,
              {.index = isWarMeritRewardWaiting() ? WAR_MERIT_TAB : FIRST_EXCHANGE_TAB});
}

// Shared by build and prepareTextsAhead: glyphs prepared for another text or size would not be the
// ones drawn.
constexpr const char* TITLE = "背 包";
constexpr int TITLE_SIZE = 26, COUNT_SIZE = 20;
constexpr const char* TIDY = "整 理";

// The name is the button's element in the layout. The action is a plain function pointer, which
// lets the table be constexpr and lets addServiceButtons recognise the exchange button by
// comparing it.
struct ServiceButton {
    const char* name;
    const char* text;
    void (*action)();
};
constexpr ServiceButton SERVICE_BUTTONS[] = {
    {"cangkuBtn", "仓 库", openDepot}, {"recycleBtn", "回 收", openRecycle}, {"exchangeBtn", "兑 换", openExchange}};

std::unique_ptr<TabBar> newBagTabs(std::function<void(int)> onSelect) {
    return ui::newTabBar(
        {.labels = {"全 部", "装 备", "道 具"}, .tabSize = {140, 41}, .onSelect = std::move(onSelect)});
}

}  // namespace

BagView::BagView() {
    openClassName = "bb";
}

std::vector<std::string> BagView::firstRowsIcons() {
    // Asked twice a second while the button is on screen: the files are looked for again only when the goods change.
    static std::vector<int64_t> kinds;
    static std::vector<std::string> icons;
    std::vector<int64_t> now;
    // The first rows are cut off before empty entries are skipped, so a gap in them is not filled
    // with goods from further down.
    for (const GoodsPtr& model :
         bagViewBag().getAllBagGoodsByBagPosition() | std::views::take(SHOWN_ROWS * BagModel::PER_LINE_NUM)) {
        if (model && model->id() != 0) now.push_back(model->typeId());
    }
    // The lists are compared in order, so goods that change places cause a new search too, while a
    // changed count does not.
    if (now == kinds) return icons;
    // After this move `now` must not be read again; the loop goes over `kinds`.
    kinds = std::move(now);
    icons.clear();
    for (const int64_t kind : kinds) GoodsModel::addLooseIcon(icons, kind);
    return icons;
}

void BagView::prepareTextsAhead() {
    // The parts that `build` makes, made aside and placed by the layout to read their texts' styles, and the title
    // and counts as `BasePanel::setTitleTxt` and `GoodsItem::setNumText` draw them.
    const std::shared_ptr<const ViewLayout> layout = LayoutStore::getInstance().view("BagView");
    const auto parts = Node::create();
    const auto add = [&](std::string_view name, std::unique_ptr<Node> part) {
        Node& added = parts->addChild(std::move(part));
        // A part without an element in the layout is still added, with the style it was made with.
        if (const ViewLayout::Element* element = layout->find(name)) element->placement.applyTo(added, layout->size);
    };
    add("topbar", newBagTabs({}));
    // The callbacks are empty because these copies are never put on the stage; only their texts
    // matter.
    add("tidyBtn", ui::newGreen1Button(TIDY, [] {}));
    for (const ServiceButton& each : SERVICE_BUTTONS) add(each.name, ui::newYellow1Button(each.text, [] {}));
    add({}, ui::newTitleAside(TITLE, TITLE_SIZE));
    // The counts are not known yet, but a whole number in decimal needs no digit beyond these ten.
    add({}, ui::newStrokeLabel("0123456789", COUNT_SIZE));
    ui::prepareTextsAhead(*parts);
}

void BagView::build() {
    setTitleTxt(TITLE, TITLE_SIZE);
    place("topbar", newBagTabs([this](int tab) { updateView(tab); }));
    place("tidyBtn", ui::newGreen1Button(TIDY, [] { BagController::sendTidyBag(); }));
    // Without the service buttons there is no badge either, so its listeners are registered in the
    // same method and are left out together with them.
    if (!dataGlobal().isShenHeFu()) addServiceButtons();
    addMoneyBar();

    watch(bagViewBag().gridChanged, &BagView::fillGrid);
    // Tidying refills only the classified tabs here; the tab with all goods is left to
    // gridChanged.
    listen<EventType::BAG_TIDY_SUCC>([this] {
        if (index_ != TAB_ALL) fillGrid();
    });
    listen<EventType::GOODS_ITEM_RELEASE_EVENT>(&BagView::dropGoods);
    listen<EventType::BAG_USED_GOODS_SUCC>([](const UsedGoods& used) {
        if (used.position != 0) GoodsFlights::playUseGoodsViewEffect(used.type_id);
    });
    // Sent last, once the watchers that redraw the grid are in place.
    send::m_goods_inbag_list_tos(BAG_ID_MAIN);
}

void BagView::onEnter() {
    bagViewBag().setBagViewOpen(true);
}

void BagView::onExit() {
    // The model may be gone by the time the window closes; then there is no flag to clear.
    if (auto* model = BagModel::existing()) model->setBagViewOpen(false);
}

void BagView::addServiceButtons() {
    for (const ServiceButton& each : SERVICE_BUTTONS) {
        auto& button = place(each.name, ui::newYellow1Button(each.text, each.action));
        // The badge is a child of the exchange button alone, found there by its pointer in the
        // table.
        if (each.action == openExchange) place(button, "newTag", ui::newRedPoint("N"));
    }
    // Sets the badge's first state; the subscriptions below handle later changes. It must follow
    // the loop, which creates the badge.
    refreshExchangeButton();
    listenAny({EventType::UPDATE_EXCHANGE_ACTIVITY_RED_POINT}, &BagView::refreshExchangeButton);
    watch(ExchangeShopModel::getInstance().update_zhangong_exchange_log, &BagView::refreshExchangeButton);
}

void BagView::refreshExchangeButton() {
    setShown({"newTag"}, isWarMeritRewardWaiting());
}

void BagView::addMoneyBar() {
    place("moneyBar", ui::newMoneyBar({.showGold = true,
                                       .showMojing = true,
                                       .showSilver = true,
                                       .gap = 225,
                                       .style = {.bg = MoneyLabelStyle::DEFAULT_BG, .size = {210, 36}}}))
        .setGoldCallBack([this] { clearGoldtips(); }, [this] { showGoldtips(); });
}

void BagView::updateView(int tab) {
    // Stored before fillGrid runs, which reads it to choose the goods.
    index_ = tab;
    // Whether the cells are classified is fixed when a grid is made, so each selection needs a new
    // one.
    grid_ = place("tableView", make<BagGridView>(BagCellOptions{.classified = tab != TAB_ALL}, BagModel::PER_LINE_NUM));
    fillGrid();
}

void BagView::fillGrid() {
    // The bag can change before a tab has been selected, when there is no grid yet.
    if (!grid_) return;
    GoodsList models = bagViewBag().getAllBagGoodsByBagPosition();
    if (index_ != TAB_ALL)
        models = index_ == TAB_EQUIPMENT ? bagViewBag().getAllBagEquip() : bagViewBag().getAllBagProp();
    // The number of cells is that of the whole bag on each tab, however few goods the tab selects.
    grid_->show(std::move(models), bagViewBag().getBagGridNum());
}

// Goods from another container or with a load position are ignored, as is a release over no cell,
// a locked cell or the cell they came from. Goods of position 3 released over open cell 7 send a
// swap with 7. Nothing moves here: the grid follows the model.
void BagView::dropGoods(const GoodsRelease& release) {
    const GoodsRecord& record = release.model->p_goods();
    if (!grid_ || record.bagid != BAG_ID_MAIN || record.loadposition != 0) return;
    const auto position = grid_->getPositionAt(release.location);
    if (position && bagViewBag().isBagItemOpen(*position) && *position != record.position)
        BagController::sendSwapGoodsHandler(*position, BAG_ID_MAIN, record.id);
}

void BagView::showGoldtips() {
    auto& box = place("goldTips", ui::newView("BagView.goldBox"));
    box.setText("gold", text::number(myRole().gold()));
    box.setText("boundGold", text::number(myRole().gold_bind()));
    box.setHtml("desc", HtmlUtil::fromDesign(gameconfig::gameDesc().at(DIAMOND_HELP_TEXT).desc()));
    // The handler listens anywhere so that a press outside the box can remove it; a press inside
    // leaves it. The box owns the handler, which is why capturing it by reference holds, and the
    // handler must not use the box after removing it.
    box.setTouchHandler({.began =
                             [&box](const Touch& touch) {
                                 if (!box.hitTest(touch.location)) box.removeFromParent();
                                 return true;
                             },
                         .anywhere = true});
}
