/*
 * Lets a player pick two pieces of equipment and ask the server to pass the first one's
 * strengthening to the second. Taps on the grid or the slots change selection_, and redraw() then
 * paints the slots, names, price and grid marks from it. Once a target is chosen, following_
 * listens to its record, and a change there is what clears the choice after a request. list_ backs
 * the grid by index, so it is replaced before the grid is built.
 */
#include "features/forge/inherit/InheritView.h"

#include "base/Text.h"
#include "features/forge/ItemNames.h"
#include "features/forge/forge/ForgeController.h"
#include "game/items/BagModel.h"
#include "game/items/GoodsRecord.h"
#include "game/items/WornModel.h"
#include "game/util/Equipment.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int INHERIT_VIEW_COLUMNS = 4;
constexpr int TAB_WORN = 1;
constexpr Size TAB_SIZE{148, 40};
constexpr Size COVER_SIZE{80, 80};
constexpr uint8_t COVER_ALPHA = 200;
constexpr const char* COVER = "cover";
constexpr const char* EMPTY_NAME = "装备名字";

GoodsList listOf(int tab) {
    if (tab != TAB_WORN) return BagModel::getInstance().getAllEquipGoods(GameUtil::exceptEquipTblInForge());
    GoodsList worn;
    // Empty positions come as null and are dropped here, since fillCell() dereferences what the
    // list holds.
    for (const GoodsPtr& goods : WornModel::getInstance().getAllLoadEquips())
        if (goods && !GameUtil::isExceptEquipInForge(goods->p_goods().loadposition)) worn.push_back(goods);
    return worn;
}

// A model may exist without standing for an item: type id 0 counts as nothing, just as null does.
bool isReal(const GoodsPtr& goods) {
    return goods && goods->typeId() != 0;
}

// Compares ids rather than pointers, so a newer model of the same item still matches. Two nulls
// are not the same item.
bool same(const GoodsPtr& a, const GoodsPtr& b) {
    return a && b && a->id() == b->id();
}

}  // namespace

void InheritView::build() {
    GoodsRecord blank;
    blank.name = EMPTY_NAME;
    // Must come before buildSlots() and redraw(): the slots are constructed with this model, and
    // redraw() dereferences it for a side not yet chosen.
    empty_ = GoodsModel::createWithPGoods(makeRecord(std::move(blank)));
    buildSlots();
    place("tabs", ui::newTabBar({.labels = {"#common/btnyichuanzhuangbei.png", "#common/btnbeibaozhuangbei.png"},
                                 .tabSize = TAB_SIZE,
                                 .onSelect = [this](int tab) { showList(tab); }}));
    place("inheritBtn", ui::newBlueButton("#forge/btnzhuangbeichuancheng.png", [this] { inherit(); }))
        .kind(ButtonKind::Changes);
    // The second piece starts empty and is the one redraw() fills with the price.
    place("cost", ui::newMultiLabel({{"消耗元宝：", ui::color::white}, {"", ui::color::green}}));
    redraw();
}

void InheritView::buildSlots() {
    const auto slot = [this](const char* name, GoodsItemOptions options, void (InheritView::*touched)()) {
        options.clickEnable = true;
        // The member pointer is captured by value because the callback runs long after this
        // helper's parameters are gone.
        options.clickCallback = [this, touched](const GoodsPtr&) { (this->*touched)(); };
        return &place(name, std::make_unique<GoodsItem>(empty_, std::move(options)));
    };
    source_ = slot("source", {.isShowNum = true}, &InheritView::onSourceTouched);
    target_ = slot("target", {.isShowNum = true}, &InheritView::onTargetTouched);
    preview_ = slot("preview", {}, &InheritView::onPreviewTouched);
}

void InheritView::showList(int tab) {
    list_ = listOf(tab);
    // Worked out against the new list before the grid exists, because fillCell() asks for each
    // piece whether it is excluded.
    selection_.exclude(list_);
    removeChildByName("grid");
    removeChildByName("none");
    // The old grid has just been removed. An empty list returns early, and redraw() would then
    // flush a table that is gone if the pointer were kept.
    grid_ = nullptr;
    if (list_.empty()) {
        setText("none", "暂无", ui::color::blue);
        return;
    }
    grid_ = &place(
        "grid", ui::newSimpleTableview({.cell = "InheritView.cell",
                                        .columns = INHERIT_VIEW_COLUMNS,
                                        .count = static_cast<int>(list_.size()),
                                        .updateCell = [this](TableCell& cell, int index) { fillCell(cell, index); }}));
}

void InheritView::fillCell(TableCell& cell, int index) {
    // Table indexes start at 1, so index 1 reads list_[0].
    const GoodsPtr& goods = list_.at(index - 1);
    auto& icon = cell.placeOnce(
        "icon", [] { return std::make_unique<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true}); });
    icon.setModel(goods);
    // The pointer is copied into the callback, so a tap acts on the piece this cell was filled
    // with.
    icon.setClickCallback([this, goods](const GoodsPtr&) { onItemTouched(goods); });
    const bool excluded = selection_.isExcluded(*goods);
    icon.showSelGoodItemSpr(!excluded && (same(goods, selection_.source()) || same(goods, selection_.target())));
    // The icon may still carry the cover of an earlier fill. Without this step covers would pile
    // up, or stay on a piece that is no longer excluded.
    if (Node* cover = icon.getChildByName(COVER)) ui::removeSelf(*cover);
    if (excluded) {
        auto& cover = ui::addCentered(icon, ui::newLayer(ui::color::white, COVER_SIZE), 10);
        cover.setOpacity(COVER_ALPHA);
        cover.setName(COVER);
    }
}

// A refusal leaves the page as it was and shows its reason if it has one. The other outcomes
// redraw, and a new target is followed first.
void InheritView::onItemTouched(const GoodsPtr& goods) {
    const InheritSelection::Touch touch = selection_.touch(goods, list_);
    if (touch.outcome == InheritSelection::Outcome::Refused) {
        if (!touch.refusal.empty()) ui::showTip(HtmlUtil::escape(touch.refusal));
        return;
    }
    if (touch.outcome == InheritSelection::Outcome::Target) followTarget();
    redraw();
}

void InheritView::followTarget() {
    // Needs a chosen target. Assigning to following_ replaces the subscription to an earlier one.
    following_ = selection_.target()->recordChanged.subscribe([this](const GoodsRecord&, const GoodsRecord&, bool) {
        // The reply of an inheritance, or any other news of the target, starts the choice afresh.
        following_ = {};
        selection_.clear();
        selection_.exclude(list_);
        redraw();
    });
}

void InheritView::onSourceTouched() {
    if (!isReal(selection_.source())) return;
    // Dropped along with the target, or later news of that old target would wipe a choice made
    // since. Taking off the source also takes off the target, while onTargetTouched() keeps the
    // source.
    following_ = {};
    selection_.clear();
    redraw();
}

void InheritView::onTargetTouched() {
    if (!isReal(selection_.target())) return;
    following_ = {};
    selection_.clearTarget();
    redraw();
}

void InheritView::onPreviewTouched() {
    const GoodsPtr& target = selection_.target();
    if (!isReal(target) || !selection_.source()) return;
    // Works on a copy of the record, so the real target stays untouched. With a source at 12 and a
    // target at 0, the tip shows the target at 12.
    GoodsRecord copy = target->p_goods();
    copy.reinforce_result = selection_.source()->p_goods().reinforce_result;
    GoodsTip::showGoodsTip(GoodsModel::createWithPGoods(makeRecord(std::move(copy))),
                           {.hideButtons = true, .noCompare = true});
}

void InheritView::inherit() {
    if (!isReal(selection_.source()) || !isReal(selection_.target())) return ui::showTip("请先选择装备");
    // The price is the server's to check.
    ForgeController::sendInheritRequest(*selection_.source(), *selection_.target());
}

void InheritView::redraw() {
    const GoodsPtr source = selection_.source() ? selection_.source() : empty_;
    const GoodsPtr target = selection_.target() ? selection_.target() : empty_;
    source_->setModel(source);
    target_->setModel(target);
    // The preview slot shows the target as it is now; the strengthening it would gain appears only
    // in the tip.
    preview_->setModel(target);
    setText("sourceName", shownName(*source));
    setText("targetName", shownName(*target));
    const auto price = selection_.price();
    auto& cost = get<MultiLabel>("cost");
    cost.setVisible(price.has_value());
    // The 2 addresses the label's second piece, leaving the caption before it alone.
    if (price) cost.setString(text::number(*price), 2);
    if (grid_) grid_->flushView();
}
