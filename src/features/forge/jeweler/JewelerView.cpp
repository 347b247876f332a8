/*
 * Sells gems from the bag for gem score. A tap on a gem, the tip's button and the menu's entry all
 * change sale_, after which redraw() paints both lists and the estimate. Selling only sends the
 * chosen ids: the sale is emptied once gemsRecycled fires. Bag changes reload gems_, which
 * supplies both the grid's count and its cells and so must be current before redraw().
 */
#include "features/forge/jeweler/JewelerView.h"

#include "base/Text.h"
#include "features/forge/ItemNames.h"
#include "features/forge/forge/ForgeController.h"
#include "features/forge/forge/ForgeModel.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/score.send.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/DropDownMenu.h"
#include "ui/windows/PanelsAhead.h"

namespace {

// Passed to the bag as the least number of entries, so the grid keeps its shape with few gems.
// Entries without a gem have type id 0.
constexpr size_t LEAST_GEMS = 15;
constexpr int GEM_COLUMNS = 3, SALE_COLUMNS = 2;
constexpr int EXCHANGE_GEM_TAB = 3;
constexpr const char* CHOSEN = "#common/itemselect.png";
constexpr const char* CANCEL = "取消回收";

}  // namespace

void JewelerView::build() {
    setTitleTxt("宝 石 商 人");
    gems_ = BagModel::getInstance().getGemstoneListInBag(LEAST_GEMS);
    gemList_ = &place(
        "gems", ui::newSimpleTableview({.cell = "JewelerView.gem",
                                        .columns = GEM_COLUMNS,
                                        .count = static_cast<int>(gems_.size()),
                                        .updateCell = [this](TableCell& cell, int index) { fillGem(cell, index); }}));
    saleList_ = &place(
        "sale",
        ui::newSimpleTableview({.cell = "JewelerView.entry",
                                .columns = SALE_COLUMNS,
                                .updateCell = [this](TableCell& entry, int index) { fillSaleLine(entry, index); }}));
    place("sellBtn", ui::newYellow1Button("回收", [this] { sell(); })).kind(ButtonKind::Changes);
    place("exchangeBtn", ui::opensPanel(ui::newGreen1Button("兑换宝石"), EventType::OPEN_CLOSE_EXCHANGE_VIEW,
                                        {.index = EXCHANGE_GEM_TAB}));
    place("estimate", ui::newValueLabel("本次回收可获得积分：", "0"));
    // Stays blank until the score asked for below arrives through update_score.
    place("owned", ui::newValueLabel("当前拥有宝石积分：", ""));
    send::m_role_score_query_tos(ScoreType::JEMSTONE);

    // The signal also reports other kinds of score, which must not touch this label.
    watch(ExchangeShopModel::getInstance().update_score, [this](const RoleScore& score) {
        if (score.type == ScoreType::JEMSTONE) showOwned();
    });
    watch(ForgeModel::getInstance().gemsRecycled, [this] {
        // Emptied before the redraw, so the sale list and the estimate both drop to nothing along
        // with the sold gems.
        sale_.clear();
        reloadGems();
        redraw();
    });
    listen<EventType::BAG_GOODS_CHANGE>([this] {
        // The reload has to come first, because refresh() takes its newer models from gems_. A
        // stack chosen at 3 that grows to 5 then shows 5, while the estimate stays as it was.
        reloadGems();
        sale_.refresh(gems_);
        redraw();
    });
}

void JewelerView::reloadGems() {
    gems_ = BagModel::getInstance().getGemstoneListInBag(LEAST_GEMS);
}

void JewelerView::fillGem(TableCell& cell, int index) {
    const GoodsPtr& gem = gems_.at(index - 1);
    auto& icon = cell.placeOnce("icon", [] {
        return std::make_unique<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true, .isShowNum = true});
    });
    icon.setModel(gem);
    // Holds its own copy of the pointer, since reloadGems() replaces the list that `gem` refers
    // to.
    icon.setClickCallback([this, gem](const GoodsPtr&) { toggle(gem); });
    // The type id is tested first so that a filler cell is not looked up by an id that means
    // nothing.
    icon.showSelGoodItemSpr(gem->typeId() != 0 && sale_.isChosen(gem->id()), CHOSEN);
}

void JewelerView::fillSaleLine(TableCell& entry, int index) {
    fillSaleEntry(entry, sale_.gems().at(index - 1));
}

void JewelerView::fillSaleEntry(TableCell& entry, const GoodsPtr& gem) {
    auto& icon = entry.placeOnce("icon", [] {
        return std::make_unique<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true, .isShowNum = true});
    });
    icon.setModel(gem);
    icon.setClickCallback([this](const GoodsPtr& shown) {
        GoodsTip::showGoodsTip(
            shown, {.hideButtons = true,
                    .noCompare = true,
                    // The tip stands above the panels and may outlive this one.
                    .extraButtons = {{CANCEL, guard([this](const GoodsPtr& tipped) { takeOff(*tipped); })}}});
    });
    entry.setText("name", shownName(*gem), ui::goodsColor(GameUtil::getIndexByItemColor(gem->itemConfig().color())));
    // This is the score for one piece. The whole stack's worth only enters the estimate.
    entry.setText("score", "积分：" + text::number(gem->itemConfig().reserveField()));
    auto& more = entry.place("more", ui::newNode({140, 60}));
    // `more` can be captured by reference because the handler belongs to that very node. The gem
    // is held by value, as the entry may be filled with another one later.
    ui::onTap(more, [this, gem, &more] {
        const Vec2 at = more.convertToWorldSpace({more.getContentSize().width, more.getContentSize().height});
        // Like the tip, the menu can stay open after the panel closes. The guard then makes its
        // entry do nothing but close the menu.
        ui::showDropDownMenu(at, {.names = {CANCEL}, .listener = guard([this, gem](int64_t) { takeOff(*gem); })});
    });
}

// Filler cells are tappable too, so they are turned away here.
void JewelerView::toggle(const GoodsPtr& gem) {
    if (gem->typeId() == 0) return;
    if (sale_.isChosen(gem->id())) {
        sale_.remove(*gem);
    } else {
        sale_.choose(gem);
    }
    redraw();
}

// Can be reached from a tip or menu opened earlier. If the gem has left the sale by then, remove()
// finds no id and changes nothing.
void JewelerView::takeOff(const GoodsModel& gem) {
    sale_.remove(gem);
    redraw();
}

void JewelerView::sell() {
    if (sale_.gems().empty()) return ui::showTip("请先从宝石列表中选择宝石！");
    // Nothing is cleared yet, so the choice survives a request that is not fulfilled. The ids go
    // out in the order chosen.
    ForgeController::m_baoshi_recycle_tos(sale_.ids());
}

void JewelerView::showOwned() {
    get<MultiLabel>("owned").setString(
        text::number(ExchangeShopModel::getInstance().getScoreByType(ScoreType::JEMSTONE)));
}

void JewelerView::redraw() {
    // The counts are passed each time because the bag and the sale may both have changed length
    // since the last draw.
    gemList_->flushView(std::ssize(gems_));
    saleList_->flushView(std::ssize(sale_.gems()));
    get<MultiLabel>("estimate").setString(text::number(sale_.estimate()));
}
