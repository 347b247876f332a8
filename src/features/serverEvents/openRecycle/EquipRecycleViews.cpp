/*
 * Draws the two equipment buy-back tabs, single pieces and eight-piece sets, and runs their path
 * from a press to the recycle request. Both views sort the entries the model holds and fill their
 * cells from config tables. A press looks up goods in the bag at that moment, stops with a tip if
 * something is lacking, and otherwise asks in an alert. Only the confirm button sends the request,
 * with the goods ids found before the question was shown. The model is not touched here, so the
 * cells change when the server reports the kind again.
 */
#include "features/serverEvents/openRecycle/EquipRecycleViews.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "features/serverEvents/openRecycle/OpenRecycleController.h"
#include "game/items/BagModel.h"
#include "game/items/GoodsModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "tables/itemVO.h"
#include "ui/basics/Colors.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/notices/Tips.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/NoThroughLayer.h"

namespace {

constexpr int64_t SINGLE_HELP = 171;
constexpr int64_t SUIT_HELP = 172;
// The eight item columns read in piecesOf and the nodes piece1 to piece8 of the popup depend on
// this count, so all three must change together.
constexpr int SUIT_PIECES = 8;

// Both conditions are needed: an entry with unmet status but remain_num 0 has no quota left and is
// drawn as finished.
bool isOpen(const RecycleEntry& entry) {
    return entry.status() == CLAIM_UNMET && entry.remain_num() > 0;
}

int64_t equipRecycleViewsHeldOf(int64_t typeId) {
    return BagModel::getInstance().getAllGoodsBy410(typeId);
}

/// The first goods of that type in the bag, or null.
GoodsPtr firstHeld(int64_t typeId) {
    const GoodsList goods = BagModel::getInstance().getBagGoodsByTypeid(typeId);
    // Goods without a positive id count as not held, since the id is what the recycle request
    // names.
    return !goods.empty() && goods.front() && goods.front()->id() > 0 ? goods.front() : nullptr;
}

// An item missing from the table falls back to colour 0 instead of failing.
Color qualityColorOf(int64_t typeId) {
    const auto row = gameconfig::itemVO().find(typeId);
    return ui::goodsColor(GameUtil::getIndexByItemColor(row ? row->color() : 0));
}

std::array<int64_t, SUIT_PIECES> piecesOf(const gameconfig::open_recycle_suitRow& row) {
    return {row.item_id1(), row.item_id2(), row.item_id3(), row.item_id4(),
            row.item_id5(), row.item_id6(), row.item_id7(), row.item_id8()};
}

// The name goes into the markup as it is, so callers that hold plain text pass it through
// HtmlUtil::escape first.
Markup question(const Markup& name, Color color) {
    return HtmlUtil::join(
        {"确定回收背包里的<font color='", HtmlUtil::convertToHexColorCode(color), "'>", name, "</font>吗？"});
}

// Cancel has no handler, so onConfirm hangs on the second button alone. The alertTag tells the
// alerts of the different views apart.
void askFor(Markup text, const RecycleConfirm::Options& options, std::function<void()> onConfirm) {
    ui::createAlertView({.desc = std::move(text),
                         .btns = {{"取 消"}, {"确 定", std::move(onConfirm)}},
                         .alertTag = options.alertTag,
                         .needCheckBox = options.offerSilence});
}

void fillSingleCard(BaseLayer& card, const RecycleEntry& entry) {
    const auto row = OpenRecycleModel::getSingleConfig(entry.id());
    // An entry whose id has no config row leaves the card unfilled.
    if (!row) return;
    const auto goods = GoodsModel::create(row->item_id());
    const Color color = qualityColorOf(row->item_id());
    card.place("icon", std::make_unique<GoodsItem>(goods, GoodsItemOptions{.clickEnable = true}));
    card.setText("name", goods->getNamePrefixed(), color);
    card.setText("gold", text::number(row->gold().num) + "钻石", ui::color::yellow);
    card.setText("remain", fmt::format("剩余{}件", entry.remain_num()));
    card.setShown({"done"}, !isOpen(entry));
    if (!isOpen(entry)) {
        // The layout may bring its own "recycle" node. It is hidden here because the early return
        // skips placing the real button over it.
        if (Node* button = card.find("recycle")) button->setVisible(false);
        return;
    }
    // The press comes long after this fill, so the handler copies the type, id, colour and name
    // and does not refer to the entry. Which goods will go is decided in RecycleConfirm::ask at
    // the press, not when the card is drawn.
    auto& button = card.place(
        "recycle", ui::newCustomButton("#openRecycle/btnRecycle.png", [typeId = row->item_id(), id = entry.id(), color,
                                                                       name = goods->getNamePrefixed()] {
            RecycleConfirm::ask(typeId, name, color, {.alertTag = "EquipSingleRecycleView"}, [id](int64_t goodsId) {
                const int64_t goodsIds[] = {goodsId};
                OpenRecycleController::m_open_recycle_fetch_tos(OpenRecycleModel::SINGLE, id, goodsIds);
            });
        }));
    // The grey state reflects the bag at the time of this fill; nothing in this function updates
    // it when the bag changes later.
    button.setGrey(equipRecycleViewsHeldOf(row->item_id()) <= 0);
}

// Gathers one goods id for each piece in column order. The first piece not in the bag ends the
// whole attempt with a tip, so no question appears and no partial set is ever sent.
void recycleSuit(const RecycleEntry& entry, const gameconfig::open_recycle_suitRow& row) {
    std::vector<int64_t> goodsIds;
    for (const int64_t piece : piecesOf(row)) {
        const GoodsPtr goods = firstHeld(piece);
        if (!goods) return ui::showTip(HtmlUtil::join({"你未集齐", row.desc(), "，请前往击杀BOSS集齐套装！"}));
        goodsIds.push_back(goods->id());
    }
    // The first piece's quality colour stands for the whole set.
    askFor(question(HtmlUtil::escape(row.desc()), qualityColorOf(row.item_id1())), {.alertTag = "EquipSuitRecycleView"},
           [id = entry.id(), goodsIds] {
               OpenRecycleController::m_open_recycle_fetch_tos(OpenRecycleModel::SUIT, id, goodsIds);
           });
}

}  // namespace

// The first goods is fixed before the question is shown, and the handler keeps its id alone. The
// goods named in the warning and the goods sent are therefore the same one, even if the bag's
// order changes while the alert is open.
void RecycleConfirm::ask(int64_t typeId, const std::string& name, Color color, const Options& options,
                         std::function<void(int64_t goodsId)> onConfirm) {
    const GoodsPtr goods = firstHeld(typeId);
    if (!goods) return ui::showTip("没有可回收的装备");
    Markup text = question(HtmlUtil::escape(name), color);
    // The warning is optional, and calling an empty std::function would throw.
    if (options.warning) text += options.warning(*goods);
    askFor(std::move(text), options, [onConfirm = std::move(onConfirm), id = goods->id()] { onConfirm(id); });
}

std::vector<RecycleEntry> EquipSingleRecycleView::sorted(std::vector<RecycleEntry> entries) {
    // Smaller keys come first, so 0 marks the preferred side. An open, held entry 9 gives (0, 0,
    // 9) and precedes an open, unheld entry 2 with (0, 1, 2); a finished entry starts with 1 and
    // follows both. An entry without a config row counts as not held.
    std::ranges::stable_sort(entries, {}, [](const RecycleEntry& entry) {
        const auto row = OpenRecycleModel::getSingleConfig(entry.id());
        const bool held = row && equipRecycleViewsHeldOf(row->item_id()) > 0;
        return std::tuple(isOpen(entry) ? 0 : 1, held ? 0 : 1, entry.id());
    });
    return entries;
}

void EquipSingleRecycleView::build() {
    // The base build writes the date range and subscribes to the model, without which later
    // reports would not reach updateTable.
    RecycleKindView::build();
    place("help", ui::newHelpButton(SINGLE_HELP));
}

void EquipSingleRecycleView::updateTable() {
    RecycleCards::show<RecycleEntry>(*this, "EquipSingleRecycleView", sorted(entriesOf(kind())), fillSingleCard);
}

std::vector<RecycleEntry> EquipSuitRecycleView::sorted(std::vector<RecycleEntry> entries) {
    // The rank is negated because the sort ascends: claimable gives -2, unmet -1 and the rest 0.
    // Remaining stock plays no part here.
    std::ranges::stable_sort(entries, {},
                             [](const RecycleEntry& entry) { return std::pair(-rankOf(entry.status()), entry.id()); });
    return entries;
}

void EquipSuitRecycleView::build() {
    RecycleKindView::build();
    place("help", ui::newHelpButton(SUIT_HELP));
}

void EquipSuitRecycleView::updateTable() {
    // The old list goes before the empty check, so an empty report leaves no outdated rows behind.
    if (Node* list = find("list")) list->removeFromParent();
    // The sorted entries are kept because a click on a name reports only its row index. shown_
    // must hold the same order as the list on screen, or the popup would describe another set.
    shown_ = sorted(entriesOf(kind()));
    if (shown_.empty()) return;
    auto& list = place(
        "list", ui::newList<RecycleEntry>({.cell = "EquipSuitRecycleView.row"}, [this](TableCell& cell,
                                                                                       const RecycleEntry& entry) {
            const auto row = gameconfig::open_recycle_suit().find(entry.id());
            if (!row) return;
            const int index = cell.getIndex();
            cell.place("name",
                       ui::newTextButton(
                           row->desc(), [this, index] { itemClickedHandler(index); }, qualityColorOf(row->item_id1())));
            cell.setText("gold", text::number(row->gold()) + "钻石", ui::color::yellow);
            cell.setText("remain", fmt::format("剩余{}套", entry.remain_num()), ui::color::green);
            // The handler owns copies of the entry and the config row, as the references passed to
            // this filler do not last until the press.
            auto& button = cell.place("recycle", ui::newGreen3Button(isOpen(entry) ? "回收" : "已回收",
                                                                     [entry, row = *row] { recycleSuit(entry, row); }));
            button.setGrey(entry.status() > 0 || entry.remain_num() == 0);
        }));
    list.show(shown_);
}

void EquipSuitRecycleView::itemClickedHandler(int index) {
    // At most one pieces popup stays open: the previous one is removed first, even if the index
    // then turns out to match no entry.
    ui::removeSelf(popup_);
    const RecycleEntry* entry = nth(shown_, index);
    if (!entry) return;
    const auto row = gameconfig::open_recycle_suit().find(entry->id());
    if (!row) return;
    auto popup = ui::newNoThroughLayer({.outclose = true, .layout = "EquipSuitRecycleView.pieces"});
    popup->setText("title", row->desc(), ui::color::yellow);
    const Color color = qualityColorOf(row->item_id1());
    const auto pieces = piecesOf(*row);
    // Columns count from 0 but the nodes from 1, so pieces[0] is written to "piece1". A piece
    // missing from the item table shows an empty name and still its held count.
    for (int i = 0; i < SUIT_PIECES; ++i) {
        const auto item = gameconfig::itemVO().find(pieces[i]);
        const int64_t held = equipRecycleViewsHeldOf(pieces[i]);
        popup->setHtml(
            fmt::format("piece{}", i + 1),
            HtmlUtil::join({"<font color='", HtmlUtil::convertToHexColorCode(color), "'>",
                            item ? item->name() : std::string(), "</font>  ×<font color='",
                            HtmlUtil::convertToHexColorCode(ui::metColor(held > 0)), "'>", held, "</font>"}));
    }
    auto& shown = place("piecesAt", std::move(popup));
    shown.place("close", ui::newSmalCloseButton([handle = Handle<Node>(shown)] { ui::removeSelf(handle); }));
    // Remembered so that the next click on a name can remove this popup.
    popup_ = shown;
}
