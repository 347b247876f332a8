/*
 * Lets the player settle the details of a use before it is sent: how many to use or split off,
 * which reward to take from a box, or how to claim a bead's stored experience. Each dialog takes
 * its own model of the goods when constructed, lays out its controls in build, and checks the
 * input when a button is tapped. A failed check shows a tip and leaves the dialog open; otherwise
 * the request goes out through ItemUseController, or as an event for a split, and the dialog
 * closes.
 */
#include "features/inventory/itemUse/UseDialogs.h"

#include "base/Text.h"
#include "config/derived/Items.h"
#include "features/inventory/itemUse/ItemUseController.h"
#include "game/items/BagModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/jingyanzhu.h"
#include "ui/controls/NumberSelect.h"
#include "ui/lists/TableView.h"
#include "ui/windows/AlertView.h"

namespace {

// The ceiling of the number control, for uses and splits alike.
constexpr int64_t MOST_AT_ONCE = 1000;
// The effect id that marks a claim as paid; a free claim sends no effect id at all.
constexpr int64_t PAID_CLAIM = 1;

/// A model of its own, so that a dialog stays with its goods whatever comes to lie in their cell.
GoodsPtr pinnedGoodsOf(const OpenCloseRequest& request) {
    const GoodsPtr goods = goodsOf(request);
    // An empty model stands in when the request brings no goods, because the dialogs dereference
    // theirs without a check.
    return goods ? GoodsModel::createWithPGoods(goods->record()) : GoodsModel::create();
}

// The name is made from the icon's own model, so both show the same goods, and is shrunk to the
// card's width less 20.
void fillChoice(TableCell& card, const config::Item& choice) {
    const auto& icon = card.place("icon", ui::newGoodsIcon(choice));
    ui::shrinkToFit(card.place("name", ui::newGoodsName(*icon.getModel())), card.getWidth() - 20);
}

// Both states set a picture, so a card that loses the choice gets its empty mark back.
void markChoice(TableCell& card, bool chosen) {
    card.setPicture("radio", chosen ? "#boxselect/radio2.png" : "#boxselect/radio1.png");
}

}  // namespace

// The options are read as those of one event whichever dialog was opened, so a request for any of
// these dialogs has to carry that event's options.
GoodsPtr goodsOf(const OpenCloseRequest& request) {
    return optionsOf<EventType::BATCHUSE_OR_SPLIT_ITEMS_VIEW>(request);
}

BatchUseOrSplitItemsView::BatchUseOrSplitItemsView(const OpenCloseRequest& request)
    : BasePanel({.style = 5}), goods_(pinnedGoodsOf(request)), splits_(request.type == SPLIT) {}

void BatchUseOrSplitItemsView::build() {
    setTitleTxt(splits_ ? "拆分物品" : "批量使用");
    place("icon", make<GoodsItem>(goods_, GoodsItemOptions{.clickEnable = true}));
    place("name", ui::newGoodsName(*goods_, ui::FONT_SIZE));
    if (!splits_) setText("held", "数量：" + text::number(goods_->num()));
    // A use starts at the whole stack within the limits: 4 held gives 4, 1500 gives 1000 and 0
    // gives 1. A split starts at 1.
    const int64_t initial = splits_ ? 1 : std::clamp<int64_t>(goods_->num(), 1, MOST_AT_ONCE);
    const auto& count = place("count", ui::newNumberSelect({.max = MOST_AT_ONCE, .value = initial}));
    place("cancelBtn", ui::newYellow1Button("取 消", [this] { close(); }));
    // The lambda holds a reference to the placed control and reads it at the tap, so the number is
    // the one then shown.
    place("useBtn", ui::newGreen1Button("使 用", [this, &count] { confirm(count.getValue()); }));
}

// Goods that cost nothing extra go straight to act; for the others the alert names the row's price
// times the count, such as 4 boxes at 100 making 400, and only its second button carries on to
// act.
void BatchUseOrSplitItemsView::confirm(int64_t count) {
    if (!goods_->costNeedShowAlert()) return act(count);
    const auto& row = goods_->itemConfig();
    ui::createAlertView({.desc = HtmlUtil::fill("%d个%s需要消耗%d钻石才能开启，是否确定要开启？",
                                                {count, row.name(), row.reserveField() * count}),
                         .btns = {{}, {.action = guard([this, count] { act(count); })}},
                         .alertTag = "yanhuatips",
                         .needCheckBox = false});
}

void BatchUseOrSplitItemsView::act(int64_t count) {
    if (splits_) {
        dispatchEvent<EventType::REQUEST_SPLIT_GOODS>({goods_, count});
    } else {
        ItemUseController::getInstance().sendUseGoodsHandler(*goods_, count);
    }
    close();
}

BoxSelectUseView::BoxSelectUseView(const OpenCloseRequest& request)
    : BasePanel({.style = 2}), box_(pinnedGoodsOf(request)) {}

void BoxSelectUseView::build() {
    setTitleTxt("奖励选择");
    // The choice table comes first; a box that is not in it takes its rewards from getGiftById.
    const auto* slots = gameconfig::boxChoices().find(box_->typeId());
    const ItemList choices = slots ? *slots : GameUtil::getGiftById(box_->typeId());
    // Returning here leaves the panel without a claim button, so claim cannot run when there is
    // nothing to choose.
    if (choices.empty()) {
        setText("noChoice", "加入阵营后才可显示使用物品");
        return;
    }
    auto& list =
        place("list",
              ui::newList<config::Item>(
                  {.cell = "BoxSelectUseView.card", .columns = 3, .gap = 6, .highlightCell = markChoice}, fillChoice));
    // The choice is kept as the reward's type id, not its place in the list, and that id is what
    // the request carries.
    list.onSelect([this](const config::Item& choice) { selectId_ = choice.typeid_; }).show(choices);
    // The count starts at all the boxes held, and the floor of 1 keeps the control's range valid
    // for an empty model.
    const int64_t boxes = std::max<int64_t>(box_->num(), 1);
    const auto& count = place("count", ui::newNumberSelect({.max = boxes, .value = boxes}));
    place("claimBtn", ui::newGreen1Button("领取", [this, &count] { claim(count.getValue()); }));
}

void BoxSelectUseView::claim(int64_t boxes) {
    // The id is above zero only once a card has been selected, so this stops a claim made without
    // a choice.
    if (selectId_ <= 0) return ui::showTip("请选择领取的奖励");
    // A box of the choice table would come back here through the general use, so it sends its use itself.
    if (gameconfig::boxChoices().contains(box_->typeId())) {
        ItemUseController::m_item_use_tos(box_->id(), boxes, {selectId_});
    } else {
        ItemUseController::getInstance().sendUseGoodsHandler(*box_, boxes, {selectId_});
    }
    close();
}

UseGoodsTips::UseGoodsTips(const OpenCloseRequest& request) : BasePanel({.style = 5}), bead_(pinnedGoodsOf(request)) {}

void UseGoodsTips::build() {
    setTitleTxt("储存经验");
    const auto rule = gameconfig::jingyanzhu().find(ItemId::EXP_BEAD);
    // Without a rule for the bead neither the paid button's label nor the price is known, so only
    // the title is shown.
    if (!rule) return;
    // This number serves the label alone; claim asks the model again, since it may change while
    // the dialog is open.
    const int64_t claimsLeft = BagModel::getInstance().getJingYanZhuTime();
    place("icon", make<GoodsItem>(bead_));
    place("stored", ui::newMultiLabel({{"已存经验："},
                                       {text::number(bead_->p_goods().bead_acc_exp), ui::metColor(bead_->isFullBead())},
                                       {"/" + text::number(bead_->itemConfig().reserveField())}}));
    place("claimsLeft", ui::newConditionLabel("今日剩余领取次数：", text::number(claimsLeft) + "次", claimsLeft > 0));
    place("freeBtn", ui::newYellow1Button("免费领取", [this] { claim({}); }));
    place("paidBtn", ui::newGreen1Button(rule->desc(), [this] { claim({PAID_CLAIM}); }));
    setText("price", text::fill("消耗%d钻石", rule->consume()));
}

// Fullness is checked before the claims left, so a bead that fails both gets the tip about its
// stored experience. Each claim uses one bead, and an empty list of effect ids makes it the free
// one.
void UseGoodsTips::claim(const std::vector<int64_t>& effectIds) {
    if (!bead_->isFullBead()) return ui::showTip("存储经验未满，不能使用");
    if (BagModel::getInstance().getJingYanZhuTime() <= 0) return ui::showTip("今日使用次数已达到上限");
    ItemUseController::m_item_use_tos(bead_->id(), 1, effectIds);
    close();
}
