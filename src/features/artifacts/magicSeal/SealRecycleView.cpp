/*
 * Runs the recycle tab, where several bag seals are gathered and turned in at once. Taps in the
 * seal list call choose(), taps in the chosen list call unchoose(), and both update chosen_,
 * order_ and the list's marks before redrawing. confirm() shows the expected yield and sends the
 * ids; the success event reloads the bag and empties the choice. chosen_ and order_ must hold the
 * same ids at all times.
 */
#include "features/artifacts/magicSeal/MagicSealView.h"

#include "base/Text.h"
#include "features/artifacts/magicSeal/MagicSealController.h"
#include "features/artifacts/magicSeal/MagicSealEvents.h"
#include "features/artifacts/magicSeal/MagicSealModel.h"
#include "features/artifacts/magicSeal/SealList.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"

std::string sealRecycleText(const GoodsList& seals) {
    std::map<int64_t, int64_t> yields;
    for (const GoodsPtr& seal : seals) {
        const auto row = MagicSealModel::getCurrInfoById(seal->typeId());
        // Adds up the yields by stone type, so two seals giving 145 and 100 of the same stone show
        // as one entry of ×245. Seals without a table row add nothing.
        if (row) yields[row->recycle().typeid_] += row->recycle().num;
    }
    std::string entries;
    for (const auto& [typeId, count] : yields) {
        if (!entries.empty()) entries += "、";
        entries += GameUtil::getItemName(typeId) + "×" + text::number(count);
    }
    return "回收成功可获得" + entries + "，确认回收选中装备？";
}

void RecycleView::build() {
    const auto recyclable = [](const gameconfig::moyinVORow& row) { return row.isrecycle(); };
    list_ =
        &place("list", Node::make<SealList>(SealListOptions{
                           .emptyText = "背包暂无魔印", .onSelect = [this](const GoodsPtr& seal) { choose(seal); }}));
    auto& chosen =
        place("chosen", ui::newList<GoodsPtr>({.cell = "MagicSealView.chosenEntry", .columns = 2},
                                              [](TableCell& cell, const GoodsPtr& seal) {
                                                  cell.place("icon", std::make_unique<GoodsItem>(seal));
                                                  cell.setText("name", seal->p_goods().name, ui::color::blue);
                                              }));
    chosen.onSelect([this](const GoodsPtr& seal) { unchoose(seal->id()); });
    setText("hint", "点击魔印取消回收", ui::color::white);
    setText("warning", "注意：所有魔印可回收，\n最高可获得二阶魔印石", ui::color::red);
    place("confirm", ui::newGreen1Button("确 定", [this] { confirm(); }));
    // Captures the filter by copy, as the local one is gone once build() returns.
    listen<events::MAGIC_SEAL_RECYCLE_SUCC>([this, recyclable] {
        list_->show(MagicSealModel::bagSeals(recyclable));
        ui::showTip("回收物品成功！");
        // Has to run before order_ is cleared, since it is the record of which marks to lift; the
        // list itself keeps them across show().
        for (const int64_t id : order_) list_->keepMarked(id, false);
        chosen_.clear();
        order_.clear();
        showChosen();
    });
    list_->show(MagicSealModel::bagSeals(recyclable));
}

void RecycleView::choose(const GoodsPtr& seal) {
    // A second tap on a chosen seal does nothing, which keeps each id in order_ once. Letting go
    // is done from the chosen list.
    if (chosen_.contains(seal->id())) return;
    chosen_[seal->id()] = seal;
    order_.push_back(seal->id());
    list_->keepMarked(seal->id(), true);
    showChosen();
}

void RecycleView::unchoose(int64_t goodsId) {
    if (!chosen_.erase(goodsId)) return;
    std::erase(order_, goodsId);
    list_->keepMarked(goodsId, false);
    showChosen();
}

void RecycleView::showChosen() {
    GoodsList shown;
    // Shows the seals in the order they were tapped. at() throws for an unknown id, so every
    // change to order_ needs its match in chosen_.
    for (const int64_t id : order_) shown.push_back(chosen_.at(id));
    get<ListView<GoodsPtr>>("chosen").show(shown);
}

void RecycleView::confirm() {
    if (chosen_.empty()) return ui::showTip("请先选择要回收的魔印！");
    GoodsList seals;
    std::vector<int64_t> ids;
    // Walks by ascending goods id, not by tap order. The map's keys are unique, which matters
    // because the server refuses a request that names a piece twice.
    for (const auto& [id, seal] : chosen_) {
        seals.push_back(seal);
        ids.push_back(id);
    }
    // Escaped so that markup characters in an item name show as plain text. The button holds its
    // own copy of the ids, so later changes to the choice don't alter the request.
    ui::createAlertView({.desc = HtmlUtil::escape(sealRecycleText(seals)),
                         .btns = {{"取消"}, {"确定", [ids] { MagicSealController::m_moyin_recycle_tos(ids); }}},
                         .alertTag = "recycleSpiritEquip",
                         .needCheckBox = true});
}
