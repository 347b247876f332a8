/*
 * Builds the blessing window and keeps it in step with one BlessingSelection, which holds the
 * chosen pieces and derives their kind, chance and price. Touches in the list, the remove buttons
 * and the one-touch fill change the selection first and redraw afterwards: the slots' icons, the
 * list's marks, then the prize, odds, price and names. Asking for the blessing only sends the ids;
 * the selection is cleared when the reply event arrives, and the bag is read anew. The redraws
 * look controls up by name, so build has to place them first.
 */
#include "features/crossServer/blessing/BlessingEquipmentView.h"

#include <fmt/format.h>

#include "features/crossServer/blessing/BlessingEvents.h"
#include "game/items/ItemEvents.h"
#include "game/scene/SceneEvents.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/cross_devil.send.h"
#include "ui/controls/ButtonKind.h"
#include "ui/lists/TableView.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int64_t BLESSING_RULES = 171;
constexpr int RIGHT_NUM = 3;
constexpr int LEAST_ROWS = 5;
// Positions of the changing parts in the chance label, counted from 1; part 1 is the fixed
// caption.
constexpr int CHANCE = 2, EXTRA = 3, PERCENT = 4;

/// The icon of a price by the blessing's `currency`: bound ingots for 1 and 3, ingots, bound diamonds, diamonds.
std::string currencyIcon(int64_t currency) {
    switch (currency) {
        case 1:
        case 3: return "#common/bsilver.png";
        case 2: return "#common/silver.png";
        case 4: return "#common/bgold.png";
        case 5: return "#common/gold.png";
        default: return "";
    }
}

// An empty slot holds a model of type 0 rather than null, so both are checked before a tip opens.
void showTip(const GoodsPtr& piece) {
    if (piece && piece->typeId() != 0) GoodsTip::showGoodsTip(piece, {.hideButtons = true, .noCompare = true});
}

/// A slot or the prize: a touch shows what it holds.
std::unique_ptr<GoodsItem> tipIcon() {
    return std::make_unique<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true, .clickCallback = showTip});
}

}  // namespace

void BlessingEquipmentView::build() {
    setTitleTxt("祈福装备");
    place("help", ui::newHelpButton(BLESSING_RULES));
    place("prize", tipIcon());
    setText("prizeName", "", ui::color::yellow);
    for (int slot = 1; slot <= static_cast<int>(BlessingSelection::MOST); ++slot) {
        place(fmt::format("slot{}", slot), tipIcon());
        place(fmt::format("remove{}", slot), ui::newSmalCloseButton([this, slot] {
                  // Slots count from 1 and pieces from 0; the check keeps the button of an
                  // unfilled slot from reading past the list.
                  if (static_cast<size_t>(slot) > selection_.pieces().size()) return;
                  selection_.remove(selection_.pieces()[slot - 1]->id());
                  refillSlots();
                  markKinds();  // the piece's icon in the list is no longer marked as chosen
                  updateSelUi();
              }))
            .setVisible(false);
        setShown({fmt::format("line{}", slot)}, false);
        setText(fmt::format("selName{}", slot), "");
    }
    // The order of these parts is what CHANCE, EXTRA and PERCENT index: the sum, the bonus for the
    // number of pieces, and the percent sign.
    place("chance", ui::newMultiLabel({{"成功几率："}, {"", ui::color::yellow}, {"", ui::color::green}, {""}}));
    place("price", ui::newMultiLabel({{"消耗货币："}, {""}}));
    setPicture("priceIcon", currencyIcon(1));
    // Nothing is chosen yet, so there is no price for the icon to stand beside; updateSelUi shows
    // it once there is one.
    setShown({"priceIcon"}, false);
    place("fill", ui::newYellow1Button("一键放入", [this] { fillAtOneTouch(); }));
    place("bless", ui::newGreen1Button("祈福", [this] { bless(); })).kind(ButtonKind::Changes);
    listen<EventType::MONSTER_IS_REMOVE>([this](int64_t id) {
        // The event comes for other monsters too; only the traveller this window was opened for
        // closes it.
        if (id != m_nMonseterId) return;
        ui::showTip("时空旅行者已离去!");
        close();
    });
    // Success and failure end alike here: the offer is emptied and the list rebuilt from what the
    // bag then holds.
    listen<EventType::M_CROSS_DEVIL_DEAL_TOC>([this] { reset(); });
    listen<EventType::ROLE_EQUIP_CHANGED>([this] {
        // Equipment changes that leave the chosen pieces intact need no redraw.
        if (!selection_.dropEmptied()) return;
        refillSlots();
        createTableView();
        updateSelUi();
    });
    createTableView();
}

void BlessingEquipmentView::createTableView() {
    // Rows index into this list and the one-touch fill draws from it, so it is refreshed before
    // the table is placed again.
    bagPieces_ = BlessingSelection::candidates();
    const int count = static_cast<int>(bagPieces_.size());
    const int rows = count <= LEAST_ROWS ? LEAST_ROWS : (count + RIGHT_NUM - 1) / RIGHT_NUM;
    place("list", ui::newSimpleTableview({.cell = "BlessingEquipmentView.row",
                                          .count = rows,
                                          .updateCell = [this](TableCell& row, int index) { fillRow(row, index); }}));
}

// Sets the model, mark and greying of each column on every fill, also for cells past the last
// piece, so that a refilled row keeps nothing of what it showed before.
void BlessingEquipmentView::fillRow(TableCell& row, int index) {
    for (int column = 1; column <= RIGHT_NUM; ++column) {
        auto& icon = row.placeOnce(fmt::format("item{}", column), [] {
            return std::make_unique<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true});
        });
        // Row indices start at 1: row 2, column 1 gives (2 - 1) * 3 + 1 - 1 = 3, the fourth piece.
        const size_t at = static_cast<size_t>((index - 1) * RIGHT_NUM + column - 1);
        const GoodsPtr piece = at < bagPieces_.size() ? bagPieces_[at] : GoodsModel::create();
        icon.setModel(piece);
        icon.setClickCallback([this](const GoodsPtr& picked) { onPicked(picked); });
        // Filler cells have id 0 and are neither marked nor greyed.
        icon.showSelGoodItemSpr(piece->id() != 0 && selection_.contains(piece->id()));
        icon.setGrey(piece->id() != 0 && selection_.otherKind(piece->typeId()));
    }
}

// A touch on a filler cell, a piece already chosen or one of another kind changes nothing and says
// nothing; only a full offer is reported.
void BlessingEquipmentView::onPicked(const GoodsPtr& piece) {
    switch (selection_.pick(piece)) {
        case BlessingSelection::Pick::Ignored: return;
        case BlessingSelection::Pick::Full: return NotifyOnScreen::add("最多只可以放入三件装备");
        case BlessingSelection::Pick::Added: break;
    }
    refillSlots();
    // The first pick settles the kind, so the whole list is redrawn to grey the others, not just
    // the touched icon.
    markKinds();
    updateSelUi();
}

void BlessingEquipmentView::fillAtOneTouch() {
    // The first piece decides which kind to look for, so there is nothing to fill with before it.
    if (selection_.empty()) return ui::showTip("请先放入第一件装备!");
    if (selection_.pieces().size() >= BlessingSelection::MOST) return ui::showTip("最多只可以放入三件装备!");
    selection_.fillFrom(bagPieces_);
    refillSlots();
    markKinds();
    // Still one piece means that no mate was found; the odds and price are unchanged and need no
    // update.
    if (selection_.pieces().size() < 2) return ui::showTip("没有同类型装备!");
    updateSelUi();
}

// Sends the blessing's prize type with the ids in the order chosen, for example 1011019 with [1,
// 2]. The slots stay filled until the reply comes.
void BlessingEquipmentView::bless() {
    const auto deal = selection_.deal();
    if (selection_.empty() || !deal) return ui::showTip("请先放入第一件装备!");
    std::vector<int64_t> ids;
    for (const GoodsPtr& piece : selection_.pieces()) ids.push_back(piece->id());
    send::m_cross_devil_deal_tos(deal->deal_typeid(), ids);
}

void BlessingEquipmentView::reset() {
    selection_.clear();
    refillSlots();
    updateSelUi();
    createTableView();
}

// Rewrites all the slots, because removing a piece moves the later ones up: with three chosen,
// removing the first leaves slot 3 empty. An empty model clears a slot's icon.
void BlessingEquipmentView::refillSlots() {
    const GoodsList& pieces = selection_.pieces();
    for (size_t slot = 1; slot <= BlessingSelection::MOST; ++slot) {
        const bool filled = slot <= pieces.size();
        get<GoodsItem>(fmt::format("slot{}", slot)).setModel(filled ? pieces[slot - 1] : GoodsModel::create());
        get<UIButton>(fmt::format("remove{}", slot)).setVisible(filled);
    }
}

// Refills the visible rows, which ask the selection again for marks and greying; call it after the
// selection has changed.
void BlessingEquipmentView::markKinds() {
    if (auto* list = find<TableView>("list")) list->flushView();
}

void BlessingEquipmentView::updateSelUi() {
    const auto deal = selection_.deal();
    // Type 0 empties the prize when no kind is chosen.
    get<GoodsItem>("prize").setModel(GoodsModel::create(deal ? deal->deal_typeid() : 0));
    setText("prizeName", deal ? GameUtil::getItemName(deal->deal_typeid()) : "");

    auto& chance = get<MultiLabel>("chance");
    // Zero odds blank the number, the bonus and the percent sign together. Three pieces at 7
    // points with a bonus of 8 read 21, （+8） and %.
    const int64_t odds = selection_.chance();
    chance.setString(odds != 0 ? std::to_string(odds) : "", CHANCE);
    chance.setString(odds != 0 ? fmt::format("（+{}）", selection_.extra()) : "", EXTRA);
    chance.setString(odds != 0 ? "%" : "", PERCENT);

    const int64_t price = selection_.price();
    get<MultiLabel>("price").setString(price != 0 ? std::to_string(price) : "", 2);
    // A currency without a known icon gives an empty name; the icon is then hidden and its old
    // picture left alone.
    const std::string icon = deal ? currencyIcon(deal->currency()) : "";
    if (price != 0 && !icon.empty()) setPicture("priceIcon", icon);
    setShown({"priceIcon"}, price != 0 && !icon.empty());

    const GoodsList& pieces = selection_.pieces();
    for (size_t slot = 1; slot <= BlessingSelection::MOST; ++slot) {
        const bool filled = slot <= pieces.size();
        setText(fmt::format("selName{}", slot), filled ? GameUtil::getItemName(pieces[slot - 1]->typeId()) : "");
        setShown({fmt::format("line{}", slot)}, filled);
    }
    // With the last piece gone no kind is chosen, so the greying of the other kinds has to be
    // lifted.
    if (selection_.empty()) markKinds();
}
