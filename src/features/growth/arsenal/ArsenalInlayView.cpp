/*
 * Shows the pieces and stones in two grids and sends the requests that set a stone into a piece or
 * take it out. A touch on a piece runs choose(), which fills the detail side through showStone()
 * and showSuit(); a touch on a stone needs a chosen piece first. A request changes nothing
 * locally: refresh() runs on the worn-equipment event or the model's stone signal, reads both
 * lists again and finds the chosen piece by its id. chosen_, removalCost_ and highlighted_ are the
 * state these steps share.
 */
#include "features/growth/arsenal/ArsenalInlayView.h"

#include "base/Text.h"
#include "config/derived/EquipmentLines.h"
#include "features/growth/arsenal/ArsenalLines.h"
#include "features/growth/arsenal/ArsenalModel.h"
#include "game/items/GoodsRecord.h"
#include "game/items/ItemEvents.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/equip_fursuit.send.h"
#include "tables/equip_fursuit_stone.h"
#include "ui/basics/Colors.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/notices/Tips.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int64_t ARSENAL_INLAY_VIEW_HELP_TEXT = 161;
constexpr int SUIT_PIECES = 10;
constexpr const char* CHOSEN_FRAME = "#common/goodsBjSelected2.png";

// The detail side gets a model built from a copied record, so chosen_ is never the object in
// pieces_; refresh() therefore compares ids, not pointers.
GoodsPtr arsenalInlayViewCopyOf(const GoodsModel& goods) {
    return GoodsModel::createWithPGoods(makeRecord(GoodsRecord(goods.p_goods())));
}

// The grid is placed in the view; build() keeps the returned reference as a plain pointer for
// later flushes.
TableView& newGrid(BaseLayer& view, const std::string& name, std::function<void(TableCell&, int)> fill) {
    return view.place(
        name, ui::newSimpleTableview(
                  {.cell = "ArsenalInlayView.cell", .columns = arsenal::GRID_COLUMNS, .updateCell = std::move(fill)}));
}

/// Touching the icon opens the tip of what it holds.
void showTipOf(const GoodsPtr& goods) {
    if (goods && goods->typeId() != 0) GoodsTip::showGoodsTip(goods, {.hideButtons = true});
}

}  // namespace

void ArsenalInlayView::build() {
    pieceGrid_ = &newGrid(*this, "pieces", [this](TableCell& cell, int index) { fillPiece(cell, index); });
    stoneGrid_ = &newGrid(*this, "stones", [this](TableCell& cell, int index) { fillStone(cell, index); });
    for (const char* icon : {"pieceIcon", "stoneIcon"})
        place(icon, std::make_unique<GoodsItem>(GoodsModel::create(),
                                                GoodsItemOptions{.clickEnable = true, .clickCallback = showTipOf}));
    setText("stoneName", "");
    arsenal::showLines(*this, "stone", std::nullopt);
    place("removeBtn", ui::newRed1Button("拆 卸", [this] { removeStone(); })).setVisible(false);
    // Two parts, text and picture; showStone() writes the price into part 1.
    place("removeCost", ui::newMultiLabel({{""}, {.picture = "#common/gold.png"}})).setVisible(false);
    setText("suit", "");
    place("help", ui::newHelpButton(ARSENAL_INLAY_VIEW_HELP_TEXT));
    // Must come after all the placing above, since choose() fetches the icons, the button and the
    // cost label by name.
    refresh();
    listen<EventType::ROLE_EQUIP_CHANGED>(&ArsenalInlayView::refresh);
    // The record that comes with the signal is not used, as refresh() reads the lists anew.
    ArsenalModel::getInstance().update_stone_info.connect(*this, [this](const RecordPtr&) { refresh(); });
}

void ArsenalInlayView::fillPiece(TableCell& cell, int index) {
    // Grid places count from 1 and the list from 0: place 3 shows pieces_.at(2). A place past the
    // end gets an empty model, so piece is not null below.
    const GoodsPtr piece = index <= std::ssize(pieces_) ? pieces_.at(index - 1) : GoodsModel::create();
    // The icon is made once per cell, so model, frame and callback are all set on each fill; a
    // callback left from an earlier fill would choose the piece shown there before.
    auto& icon = cell.placeOnce(
        "icon", [] { return std::make_unique<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true}); });
    icon.setModel(piece);
    icon.showSelGoodItemSpr(index == highlighted_ && piece->id() != 0, CHOSEN_FRAME);
    icon.setClickCallback([this, piece, index](const GoodsPtr&) {
        // Filler entries have id 0 and cannot be chosen.
        if (piece->id() == 0) return;
        highlighted_ = index;
        choose(arsenalInlayViewCopyOf(*piece));
        // Refills the cells so that the frame leaves the old piece and appears on the new one.
        pieceGrid_->flushView(static_cast<int>(pieces_.size()));
    });
}

void ArsenalInlayView::fillStone(TableCell& cell, int index) {
    const GoodsPtr stone = index <= std::ssize(stones_) ? stones_.at(index - 1) : GoodsModel::create();
    auto& icon = cell.placeOnce("icon", [] {
        return std::make_unique<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true, .isShowNum = true});
    });
    icon.setModel(stone);
    icon.setClickCallback([this, stone](const GoodsPtr&) { onStoneTouched(stone); });
}

// The piece may be an empty model but not null, since its record is read at once. An empty one has
// no stone and so clears the detail side.
void ArsenalInlayView::choose(const GoodsPtr& piece) {
    chosen_ = piece;
    get<GoodsItem>("pieceIcon").setModel(piece);
    const bool hasStone = !piece->p_goods().fursuit_stone_list.empty();
    auto& button = get<UIButton>("removeBtn");
    button.setVisible(hasStone);
    button.enable(hasStone);
    // Reset before showStone(), so that the price of the piece chosen earlier does not stay with
    // one that has no stone.
    removalCost_ = 0;
    get<MultiLabel>("removeCost").setVisible(false);
    if (hasStone) return showStone(*piece);
    setText("suit", "");
    setText("stoneName", "");
    arsenal::showLines(*this, "stone", std::nullopt);
    get<GoodsItem>("stoneIcon").setModel(GoodsModel::create());
}

// Needs a piece with a stone, as front() on an empty list is undefined; choose() checks this. Only
// the first stone is shown.
void ArsenalInlayView::showStone(const GoodsModel& piece) {
    const auto& stone = piece.p_goods().fursuit_stone_list.front();
    const auto row = gameconfig::equip_fursuit_stone().find(stone.type_id);
    // A stone without a row counts as free: the price stays hidden and removeStone() sends without
    // asking.
    removalCost_ = row ? row->gold() : 0;
    auto& cost = get<MultiLabel>("removeCost");
    cost.setString(text::number(removalCost_), 1);
    cost.setVisible(removalCost_ != 0);
    const GoodsPtr icon = GoodsModel::create(stone.type_id, 1);
    get<GoodsItem>("stoneIcon").setModel(icon);
    setText("stoneName", icon->itemConfig().name());
    arsenal::showLines(*this, "stone", gameconfig::equip_fursuit_fight().find(ArsenalModel::levelOf(piece)), true);
    showSuit(piece, stone);
}

void ArsenalInlayView::showSuit(const GoodsModel& piece, const GoodsRecord::FursuitStone& stone) {
    std::vector<GoodsRecord::FursuitSuit> states = piece.p_goods().fursuit_suit_attr_list;
    // A piece without suit states still gets its line: a stone of kind 413 and grade 1 yields a
    // state of 0 out of 10. This applies only to an empty list; if there are states but none fits
    // the stone, the line is cleared below.
    if (states.empty())
        states.push_back({.kind = stone.kind, .grade = stone.grade, .cur_num = 0, .max_num = SUIT_PIECES});
    // Kind and grade must both match, since a suit is looked up by the two together.
    const auto state = std::ranges::find_if(
        states, [&](const auto& each) { return each.grade == stone.grade && each.kind == stone.kind; });
    const auto* suit = gameconfig::equip_fursuit_suit2()[stone.kind].find(stone.grade);
    if (state == states.end() || !suit) {
        setText("suit", "");
        return;
    }
    // 2 of 10 is shown red as inactive, 10 of 10 green as active.
    const bool active = state->cur_num >= state->max_num;
    setText("suit",
            fmt::format("{}（{}/{}） {} {}", suit->name(), state->cur_num, state->max_num, suit->attribute_desc(),
                        active ? "已激活" : "未激活"),
            active ? ui::color::green : ui::color::red);
}

void ArsenalInlayView::onStoneTouched(const GoodsPtr& stone) {
    // Checked before the stone, so even an empty stone place asks for a piece first.
    if (!chosen_) return ui::showTip("请先从兽魂装备中选择想要镶嵌的装备！");
    if (stone->typeId() == 0) return;
    // Taken by value for the tip's button: a refresh() while the tip is open may clear or replace
    // chosen_, yet the request still names the piece chosen when it opened.
    const int64_t pieceId = chosen_->id();
    const bool worn = chosen_->isEquiped();
    GoodsTip::showGoodsTip(
        stone,
        {.hideButtons = true, .noCompare = true, .extraButtons = {{"镶嵌", [pieceId, worn](const GoodsPtr& picked) {
                                                                       send::m_equip_fursuit_stone_up_tos(pieceId, worn,
                                                                                                          picked->id());
                                                                   }}}});
}

void ArsenalInlayView::removeStone() {
    if (!chosen_ || chosen_->p_goods().fursuit_stone_list.empty()) return;
    const int64_t pieceId = chosen_->id();
    const bool worn = chosen_->isEquiped();
    // Holds its own copies of id and worn flag, so it can run at once or later from the alert's
    // confirm button.
    const auto send = [pieceId, worn] { send::m_equip_fursuit_stone_down_tos(pieceId, worn); };
    if (removalCost_ == 0) return send();
    ui::createAlertView(
        {.desc = HtmlUtil::format("您确定花费{}钻石进行拆卸？", removalCost_), .btns = {{"取消"}, {"确定", send}}});
}

void ArsenalInlayView::refresh() {
    // Remembered before chosen_ is cleared, to find the same piece in the new list.
    const int64_t chosenId = chosen_ ? chosen_->id() : 0;
    chosen_ = nullptr;
    removalCost_ = 0;
    setText("suit", "");
    setText("stoneName", "");
    pieces_ = ArsenalModel::pieceList();
    const auto again = std::ranges::find(pieces_, chosenId, &GoodsModel::id);
    // Without the test for 0, having no choice would match the first filler entry, whose id is 0
    // too.
    if (chosenId != 0 && again != pieces_.end()) {
        // From list offset to grid place: a piece found at offset 2 is highlighted at place 3.
        highlighted_ = static_cast<int>(again - pieces_.begin()) + 1;
        choose(arsenalInlayViewCopyOf(**again));
    } else {
        highlighted_ = 1;
        choose(GoodsModel::create());
        // choose() has just stored the empty model; null again makes onStoneTouched() and
        // removeStone() see that nothing is chosen.
        chosen_ = nullptr;
    }
    pieceGrid_->flushView(static_cast<int>(pieces_.size()));
    stones_ = ArsenalModel::stoneList();
    stoneGrid_->flushView(static_cast<int>(stones_.size()));
}
