/*
 * Lets the player pick pieces from the bag and confirm their recycling. The grid's picker owns the
 * choice; the list beside it only mirrors it through `showChosen`, which has to follow every
 * change. `confirm` gathers ids and yields, asks the player, and hands the ids to the caller's
 * `onConfirm`. The caller reports success through `recycled`, which reads the bag anew.
 */
#include "game/widgets/goods/RecyclePage.h"

#include "game/items/BagModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "ui/lists/TableView.h"
#include "ui/notices/Tips.h"
#include "ui/windows/AlertView.h"

namespace {
constexpr int GRID_COLUMNS = 4, GRID_ROWS = 5, CHOSEN_COLUMNS = 2;
}  // namespace

// The base is initialised first, so it reads the layout name before the options are moved away.
RecyclePage::RecyclePage(RecyclePageOptions options)
    : BaseLayer({.layout = options.layout}), options_(std::move(options)) {}

void RecyclePage::build() {
    chosen_ = &place("chosen", ui::newList<GoodsPtr>(
                                   {.cell = options_.layout + ".chosenCard", .columns = CHOSEN_COLUMNS},
                                   [this](TableCell& card, const GoodsPtr& goods) {
                                       // The icon is made once per card and given new goods as the
                                       // card is reused.
                                       card.placeOnce("icon", [] { return Node::make<GoodsItem>(); }).setModel(goods);
                                       card.setText("name", goods->itemConfig().name(), options_.chosenNameColor);
                                   }));
    chosen_->onSelect([this](const GoodsPtr& goods) {
        // Tapping a chosen piece takes it back. The picker may be gone by then, as it exists only
        // while there are pieces to recycle.
        if (picker_) picker_->unchoose(goods->id());
        showChosen();
    });
    if (!options_.note.empty()) setText("note", options_.note, ui::color::yellow);
    place("confirm", ui::newGreen1Button("确 定", [this] { confirm(); }));
    // Comes after `chosen_` is set, as `showPieces` ends in `showChosen`, which uses it unchecked.
    showPieces();
}

void RecyclePage::showPieces() {
    const GoodsList pieces = BagModel::getInstance().getAllBagGoods(options_.isRecyclable);
    setShown({"empty"}, pieces.empty());
    if (pieces.empty()) {
        removeChildByName("pieces");
        // The pointer does not own the grid, so it is cleared along with the removal; the other
        // methods take null to mean that nothing can be chosen.
        picker_ = nullptr;
    } else {
        picker_ = &place("pieces", ui::newRecyclePicker({.columns = GRID_COLUMNS,
                                                         .leastRows = GRID_ROWS,
                                                         .tapUnchooses = false,
                                                         .onChange = [this] { showChosen(); }}));
        picker_->show(pieces);
    }
    showChosen();
}

void RecyclePage::showChosen() {
    chosen_->show(picker_ ? picker_->chosen() : GoodsList{});
}

void RecyclePage::chooseWhere(const std::function<bool(const GoodsModel&)>& test) {
    if (!picker_) return;
    picker_->chooseWhere(test);
    showChosen();
}

void RecyclePage::recycled() {
    // With no picker there was nothing on show to recycle, so neither a reload nor a tip follows.
    if (!picker_) return;
    showPieces();
    ui::showTip("回收物品成功！");
}

void RecyclePage::confirm() {
    const GoodsList chosen = picker_ ? picker_->chosen() : GoodsList{};
    if (chosen.empty()) return ui::showTip("请先选择要回收的装备！");
    std::vector<int64_t> ids;
    ItemList yields;
    int64_t exp = 0;
    for (const GoodsPtr& goods : chosen) {
        ids.push_back(goods->id());
        const PieceYield yield = options_.yieldOf(*goods);
        // Yields are strung together piece by piece, so two pieces that give the same item leave
        // two entries. Experience is summed: 100 and 250 make 350.
        yields.insert(yields.end(), yield.items.begin(), yield.items.end());
        exp += yield.exp;
    }
    // The dialog keeps its own copies of the ids and the callback, so what is sent is the choice
    // as it stood when the question was asked.
    ui::confirm(
        GameUtil::recycleConfirmText(yields, exp), [send = options_.onConfirm, ids] { send(ids); }, options_.alertTag);
}

std::unique_ptr<RecyclePage> ui::newRecyclePage(RecyclePageOptions options) {
    return Node::make<RecyclePage>(std::move(options));
}
